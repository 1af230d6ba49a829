#pragma once

#include <optional>
#include <string>

namespace morvane::host::supervisor {

// Reads the framed configuration (configuration_frame.h) from `input`.
// None, with the reason in `error`, when the frame is broken, the input ends
// before the whole configuration came, or one of the signals `stopSignals`
// (a signal file descriptor) reads arrives first.
std::optional<std::string> ReadConfiguration(int input, int stopSignals, std::string& error);

}  // namespace morvane::host::supervisor
