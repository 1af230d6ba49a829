/*
 * Holds the IPv4 parser and formatter to fixed texts and numbers, then gives the parsers near
 * misses, which must come back as none and not as a best guess.
 */
#include "host/vpn_plugin/ipv4_address.h"

#include <gtest/gtest.h>

namespace morvane::host {
namespace {

TEST(Ipv4AddressTest, ReadsStrictDottedDecimal) {
  for (const auto& [text, address] : std::vector<std::pair<std::string, std::uint32_t>>{
           {"0.0.0.0", 0}, {"255.255.255.255", 0xffffffff}, {"203.0.113.7", 0xcb007107}, {"10.0.2.30", 0x0a00021e}}) {
    EXPECT_EQ(ParseIpv4Address(text), address) << text;
    EXPECT_EQ(FormatIpv4Address(address), text);
  }
}

TEST(Ipv4AddressTest, RefusesEverythingElse) {
  for (const std::string text : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.04", "01.2.3.4", "1.2.3.4 ", " 1.2.3.4",
                                 "1..3.4", "1.2.3.", "+1.2.3.4", "1.2.3.-4", "0x1.2.3.4", "1.2.3.4/32", "::1",
                                 "1.2.3.4; flush ruleset", "1.2.3.1000", "vpn.example.com"}) {
    EXPECT_FALSE(ParseIpv4Address(text).has_value()) << text;
  }
  // The length 8 takes in the NUL after the seven characters, which a C string would lose.
  EXPECT_FALSE(ParseIpv4Address(std::string("1.2.3.4\0", 8)).has_value());
}

TEST(Ipv4AddressTest, ReadsAPrefix) {
  const std::optional<Ipv4Prefix> prefix = ParseIpv4Prefix("172.19.34.1/30");
  ASSERT_TRUE(prefix.has_value());
  // The bytes are ac.13.22.01: the address keeps its host bits and is not cut down to the /30
  // network 172.19.34.0.
  EXPECT_EQ(prefix->address, 0xac132201u);
  EXPECT_EQ(prefix->length, 30);
  EXPECT_EQ(ParseIpv4Prefix("0.0.0.0/0")->length, 0);
  EXPECT_EQ(ParseIpv4Prefix("1.2.3.4/32")->length, 32);
  for (const std::string text : {"172.19.34.1", "172.19.34.1/", "172.19.34.1/33", "172.19.34.1/030", "172.19.34/30",
                                 "172.19.34.1/3a", "172.19.34.1/30/1"}) {
    EXPECT_FALSE(ParseIpv4Prefix(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace morvane::host
