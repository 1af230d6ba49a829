#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane::host {

// This installation's device id for the backend: a UUID derived from the
// machine id for this application alone, so it stays the same across runs
// but cannot be linked to what other programs derive from the machine id,
// and never gives the machine id away. None when the machine has no id.
std::optional<std::string> GetDeviceId();

// The same for the machine id `machineId`; none when it is empty.
std::optional<std::string> GetDeviceId(std::string_view machineId);

}  // namespace morvane::host
