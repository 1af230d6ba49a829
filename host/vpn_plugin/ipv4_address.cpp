#include "host/vpn_plugin/ipv4_address.h"

namespace morvane::host {

namespace {

// A decimal number of at most `maxDigits` digits without a leading zero.
std::optional<std::uint32_t> ParseDecimal(std::string_view text, std::size_t maxDigits) {
  // The digit limit also bounds the value: three digits make at most 999, so it cannot overflow.
  if (text.empty() || text.size() > maxDigits || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::uint32_t> ParseIpv4Address(std::string_view text) {
  std::uint32_t address = 0;
  for (int part = 0; part < 4; ++part) {
    const std::size_t dot = text.find('.');
    const bool last = part == 3;
    // A dot must follow the first three parts and not the last: 1.2.3 and 1.2.3.4.5 both fail
    // here.
    if (last != (dot == std::string_view::npos)) return std::nullopt;
    const std::optional<std::uint32_t> value = ParseDecimal(text.substr(0, dot), 3);
    if (!value || *value > 255) return std::nullopt;
    address = (address << 8) | *value;
    if (!last) text.remove_prefix(dot + 1);
  }
  return address;
}

std::optional<Ipv4Prefix> ParseIpv4Prefix(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint32_t> address = ParseIpv4Address(text.substr(0, slash));
  const std::optional<std::uint32_t> length = ParseDecimal(text.substr(slash + 1), 2);
  if (!address || !length || *length > 32) return std::nullopt;
  return Ipv4Prefix{*address, static_cast<int>(*length)};
}

std::string FormatIpv4Address(std::uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xff) + "." +
         std::to_string((address >> 8) & 0xff) + "." + std::to_string(address & 0xff);
}

}  // namespace morvane::host
