#pragma once

#include <arpa/inet.h>

#include <optional>
#include <string>
#include <string_view>

namespace morvane::host::platform {

// The address of a dotted IPv4 text; none for anything else, also for a text
// that hides more after a NUL.
inline std::optional<in_addr> ParseIpv4(std::string_view text) {
  in_addr address{};
  if (text.find('\0') != std::string_view::npos || inet_pton(AF_INET, std::string(text).c_str(), &address) != 1) {
    return std::nullopt;
  }
  return address;
}

}  // namespace morvane::host::platform
