/*
 * Swaps the two addresses of a raw IP packet in place, choosing their offsets by the version in
 * the top four bits of the first byte and leaving ports and payload alone.
 */
#include "testbed/tunnel_core/packet_echo.h"

#include <algorithm>
#include <cstddef>

namespace nimbrel {

namespace {

constexpr std::size_t kIpv4HeaderSize = 20;
constexpr std::size_t kIpv4Source = 12;
constexpr std::size_t kIpv4AddressSize = 4;
constexpr std::size_t kIpv6HeaderSize = 40;
constexpr std::size_t kIpv6Source = 8;
constexpr std::size_t kIpv6AddressSize = 16;

void SwapAddresses(std::span<std::uint8_t> packet, std::size_t source, std::size_t size) {
  std::swap_ranges(packet.begin() + source, packet.begin() + source + size, packet.begin() + source + size);
}

}  // namespace

bool TurnAround(std::span<std::uint8_t> packet) {
  if (packet.empty()) return false;
  const int version = packet[0] >> 4;
  if (version == 4) {
    // The low four bits count 32-bit words: 0x45 means 5 * 4 = 20 bytes, 0x4f means 60. Checking
    // before the swap keeps a refused packet unchanged.
    const std::size_t headerSize = static_cast<std::size_t>(packet[0] & 0x0f) * 4;
    if (headerSize < kIpv4HeaderSize || packet.size() < headerSize) return false;
    SwapAddresses(packet, kIpv4Source, kIpv4AddressSize);
    return true;
  }
  if (version == 6 && packet.size() >= kIpv6HeaderSize) {
    SwapAddresses(packet, kIpv6Source, kIpv6AddressSize);
    return true;
  }
  return false;
}

}  // namespace nimbrel
