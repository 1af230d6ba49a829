#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane::host {

// The configuration of the last successful connect, kept for the automatic
// connects of later runs.
struct LastConfig {
  // As the app sent it, before any rewrite.
  std::string config;
  std::string serverName;

  friend bool operator==(const LastConfig&, const LastConfig&) = default;
};

inline constexpr char kLastConfigFileName[] = "last_config.json";

// Replaces the file; it holds the tunnel's credentials, so only the user
// may read it. Failures are ignored: the connect they follow stands.
void SaveLastConfig(std::string_view config, std::string_view serverName);

// None when there is no file or it is not an object with a text config; a
// serverName that is missing or no text reads as empty.
std::optional<LastConfig> LoadLastConfig();

}  // namespace morvane::host
