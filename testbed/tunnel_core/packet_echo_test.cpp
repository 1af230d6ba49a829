/*
 * Checks the address swap on packets built in memory, so it needs neither an adapter nor root.
 * Valid IPv4 and IPv6 packets must come back with their addresses exchanged. Malformed ones must
 * be refused and stay byte for byte the same.
 */
#include "testbed/tunnel_core/packet_echo.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace nimbrel {
namespace {

// The Internet checksum over `bytes`; 0 when the header's own checksum is right.
std::uint16_t Checksum(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
  std::uint32_t sum = 0;
  // Adds big-endian 16-bit words; an odd last byte would be left out, so callers pass an even
  // range.
  for (std::size_t i = from; i + 1 < to; i += 2) sum += static_cast<std::uint32_t>(bytes[i] << 8 | bytes[i + 1]);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  // Summing a header together with its correct checksum gives 0xffff, whose complement is 0.
  return static_cast<std::uint16_t>(~sum);
}

// An IPv4 UDP packet from 10.1.2.3 to 10.9.8.7 with a correct header checksum.
std::vector<std::uint8_t> Ipv4Packet() {
  // The length field 0x0020 is 32 bytes: 20 of IP header, 8 of UDP header and 4 of payload. The
  // checksum bytes must be zero while the checksum is computed.
  std::vector<std::uint8_t> packet = {0x45, 0x00, 0x00, 0x20, 0x12, 0x34, 0x40, 0x00, 64, 17, 0x00, 0x00,
                                      10,   1,    2,    3,    10,   9,    8,    7,    0x30, 0x39, 0x30, 0x3a,
                                      0x00, 0x0c, 0x00, 0x00, 'p',  'i',  'n',  'g'};
  const std::uint16_t checksum = Checksum(packet, 0, 20);
  packet[10] = static_cast<std::uint8_t>(checksum >> 8);
  packet[11] = static_cast<std::uint8_t>(checksum & 0xff);
  return packet;
}

TEST(PacketEchoTest, SwapsTheAddressesOfAnIpv4Packet) {
  std::vector<std::uint8_t> packet = Ipv4Packet();
  const std::vector<std::uint8_t> original = packet;
  ASSERT_TRUE(TurnAround(packet));
  EXPECT_EQ(std::vector<std::uint8_t>(packet.begin() + 12, packet.begin() + 16), (std::vector<std::uint8_t>{10, 9, 8, 7}));
  EXPECT_EQ(std::vector<std::uint8_t>(packet.begin() + 16, packet.begin() + 20), (std::vector<std::uint8_t>{10, 1, 2, 3}));
  // The sum does not depend on the order of its words, so the old checksum still fits.
  EXPECT_EQ(Checksum(packet, 0, 20), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(packet.begin() + 20, packet.end()), std::vector<std::uint8_t>(original.begin() + 20, original.end()));
}

TEST(PacketEchoTest, SwapsTheAddressesOfAnIpv6Packet) {
  std::vector<std::uint8_t> packet(48, 0);
  packet[0] = 0x60;
  // Numbers the address bytes 1 to 32: the source holds 1 to 16 and the destination 17 to 32, so a
  // byte moved to the wrong place shows up.
  std::iota(packet.begin() + 8, packet.begin() + 40, 1);
  ASSERT_TRUE(TurnAround(packet));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(packet[8 + i], 17 + i);
    EXPECT_EQ(packet[24 + i], 1 + i);
  }
}

TEST(PacketEchoTest, LeavesWhatIsNotAWholeIpHeaderAlone) {
  std::vector<std::uint8_t> truncatedV4 = Ipv4Packet();
  // One byte short of the smallest IPv4 header.
  truncatedV4.resize(19);
  std::vector<std::uint8_t> optionsCutOff = Ipv4Packet();
  optionsCutOff[0] = 0x4f;  // a 60-byte header in a 32-byte packet
  std::vector<std::uint8_t> headerTooShort = Ipv4Packet();
  // Claims a header of 4 * 4 = 16 bytes, below the minimum of 20.
  headerTooShort[0] = 0x44;
  std::vector<std::uint8_t> truncatedV6(39, 0);
  truncatedV6[0] = 0x60;
  std::vector<std::uint8_t> otherVersion = Ipv4Packet();
  otherVersion[0] = 0x55;
  for (std::vector<std::uint8_t>* packet : {&truncatedV4, &optionsCutOff, &headerTooShort, &truncatedV6, &otherVersion}) {
    const std::vector<std::uint8_t> before = *packet;
    EXPECT_FALSE(TurnAround(*packet));
    EXPECT_EQ(*packet, before);
  }
  std::vector<std::uint8_t> empty;
  EXPECT_FALSE(TurnAround(empty));
}

}  // namespace
}  // namespace nimbrel
