#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane::host {

// The core runs its document with administrator rights: only what the
// tunnel needs may pass, so that it cannot name files for the core to write
// or open listeners to the network. That is the members log (with its level
// alone), dns, inbounds, outbounds and route; of the inbounds, the mixed ones
// on 127.0.0.1 and, where the rewrite has added its own, TUN inbounds with
// the members the rewrite gives them.
enum class TunInbounds {
  // The app's document: the rewrite adds the one TUN inbound.
  Dropped,
  // The rewrite's result, filtered once more where the core starts.
  Kept,
};
void KeepCoreMembers(nlohmann::json& document, TunInbounds tunInbounds);

// The rewrite's result as the core is to run it, filtered once more where it
// starts: KeepCoreMembers with its TUN inbounds kept, written compactly (for
// what the rewrite gives, that is its text unchanged). None when it is not
// a JSON object.
std::optional<std::string> FilterCoreConfig(std::string_view configText);

}  // namespace morvane::host
