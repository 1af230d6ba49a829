#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::host {

// An IPv4 network: the address (host byte order) and its prefix length.
struct Ipv4Prefix {
  std::uint32_t address = 0;
  int length = 0;
};

// Strict dotted decimal: four parts of 0 to 255, digits only, no leading
// zeros, nothing before or after. Anything else is none.
std::optional<std::uint32_t> ParseIpv4Address(std::string_view text);
// "a.b.c.d/n" with a strict address and n from 0 to 32.
std::optional<Ipv4Prefix> ParseIpv4Prefix(std::string_view text);

std::string FormatIpv4Address(std::uint32_t address);

}  // namespace morvane::host
