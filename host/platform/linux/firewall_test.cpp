/*
 * Checks the nft batches for arming and disarming the kill switch as plain text, so no rule
 * reaches the system and no root rights are needed. Scope supplies a valid request that the cases
 * vary, and Commands takes the separators out of a run so that it can be compared command by
 * command. One case pins the whole arming batch; the others look at disarming, refused adapter
 * names and the way the server is written.
 */
#include "host/platform/firewall.h"

#include <gtest/gtest.h>

namespace morvane::host::platform {
namespace {

// The server address is a number with its first part in the highest byte: 0xcb007107 is cb, 00,
// 71, 07, that is 203.0.113.7. Arming reads only the server address, the port and the adapter name
// from this scope.
KillSwitchScope Scope(std::string adapter = "MorvaneVPN") {
  return {"/opt/morvane/nimbrel", 0xcb007107, 8443, std::move(adapter), 0xac132201, 30};
}

// nft joins its arguments into one batch; the commands are listed as it
// reads them.
std::vector<std::string> Commands(const FirewallRun& run) {
  std::vector<std::string> commands;
  for (std::size_t i = 0; i < run.arguments.size(); ++i) {
    // Separators sit at the odd indexes: three commands make five arguments, with `;` at 1 and 3.
    if (i % 2 == 1) {
      EXPECT_EQ(run.arguments[i], ";");
    } else {
      commands.push_back(run.arguments[i]);
    }
  }
  return commands;
}

TEST(FirewallTest, ArmingReplacesOurOwnTableWithTheRulesUnderTheirNames) {
  const std::optional<FirewallRun> run = KillSwitchArmRun(Scope());
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->program, "/usr/sbin/nft");
  // The order matters as much as the wording. The accepts must stand before the rejects and the
  // drop of their chain, since the first of these rules that matches decides the packet. The
  // delete between the two adds clears the rules of an earlier arming.
  const std::vector<std::string> expected = {
      "add table inet morvanevpn_kill_switch",
      "delete table inet morvanevpn_kill_switch",
      "add table inet morvanevpn_kill_switch",
      "add chain inet morvanevpn_kill_switch output { type filter hook output priority 0 ; policy accept ; }",
      "add chain inet morvanevpn_kill_switch forward { type filter hook forward priority 0 ; policy accept ; }",
      R"(add rule inet morvanevpn_kill_switch output oifname "lo" accept comment "MorvaneVPN-KS-allow-lo")",
      R"(add rule inet morvanevpn_kill_switch output oifname "MorvaneVPN" accept comment "MorvaneVPN-KS-allow-tunnel")",
      R"(add rule inet morvanevpn_kill_switch output ip daddr 203.0.113.7 tcp dport 8443 accept comment "MorvaneVPN-KS-allow-tunnel")",
      R"(add rule inet morvanevpn_kill_switch output meta mark 0x00004d56 accept comment "MorvaneVPN-KS-allow-tunnel")",
      R"(add rule inet morvanevpn_kill_switch output meta nfproto ipv4 udp sport 68 udp dport 67 accept comment "MorvaneVPN-KS-allow-tunnel")",
      R"(add rule inet morvanevpn_kill_switch output ip6 saddr fe80::/10 ip6 daddr { fe80::/10, ff02::1:2 } udp sport 546 udp dport 547 accept comment "MorvaneVPN-KS-allow-tunnel")",
      R"(add rule inet morvanevpn_kill_switch output ip6 hoplimit 255 icmpv6 type { nd-router-solicit, nd-neighbor-solicit, nd-neighbor-advert } accept comment "MorvaneVPN-KS-allow-tunnel")",
      R"(add rule inet morvanevpn_kill_switch output ip6 hoplimit 1 icmpv6 type { mld-listener-report, mld-listener-done, mld2-listener-report } accept comment "MorvaneVPN-KS-allow-tunnel")",
      R"(add rule inet morvanevpn_kill_switch output meta l4proto tcp reject with tcp reset comment "MorvaneVPN-KS-block-all")",
      R"(add rule inet morvanevpn_kill_switch output reject with icmpx admin-prohibited comment "MorvaneVPN-KS-block-all")",
      R"(add rule inet morvanevpn_kill_switch forward oifname "MorvaneVPN" accept comment "MorvaneVPN-KS-allow-tunnel")",
      R"(add rule inet morvanevpn_kill_switch forward iifname "MorvaneVPN" accept comment "MorvaneVPN-KS-allow-tunnel")",
      R"(add rule inet morvanevpn_kill_switch forward drop comment "MorvaneVPN-KS-block-all")",
  };
  EXPECT_EQ(Commands(*run), expected);
}

TEST(FirewallTest, DisarmingRemovesOurTableEvenWhenThereIsNone) {
  const FirewallRun run = KillSwitchDisarmRun();
  EXPECT_EQ(run.program, "/usr/sbin/nft");
  const std::vector<std::string> expected = {"add table inet morvanevpn_kill_switch",
                                             "delete table inet morvanevpn_kill_switch"};
  EXPECT_EQ(Commands(run), expected);
}

class UnfitAdapterTest : public ::testing::TestWithParam<std::string> {};

TEST_P(UnfitAdapterTest, AnAdapterNameThatIsNotPlainBuildsNoRun) { EXPECT_FALSE(KillSwitchArmRun(Scope(GetParam())).has_value()); }

// Several names try to close the quoted string or start a new command. `abcdefghijklmnop` has 16
// characters, one too many, as IFNAMSIZ is 16 and counts the closing zero byte.
INSTANTIATE_TEST_SUITE_P(Names, UnfitAdapterTest,
                         ::testing::Values("", "tun\" accept ; flush ruleset ; \"", "two words", "tun;0", "{tun}",
                                           "abcdefghijklmnop", std::string("tun\n0", 5)));

TEST(FirewallTest, TheServerIsWrittenInDottedDecimalWithItsPort) {
  struct Case {
    std::uint32_t address;
    std::uint16_t port;
    std::string text;
  };
  for (const Case& c : {Case{0x00000000, 1, "0.0.0.0 tcp dport 1"}, Case{0xffffffff, 65535, "255.255.255.255 tcp dport 65535"},
                        Case{0x0a000203, 443, "10.0.2.3 tcp dport 443"}}) {
    KillSwitchScope scope = Scope();
    scope.serverAddress = c.address;
    scope.serverPort = c.port;
    const std::optional<FirewallRun> run = KillSwitchArmRun(scope);
    ASSERT_TRUE(run.has_value());
    // Index 7 is the server's rule: three table commands, two chains, the loopback rule and the
    // tunnel rule take 0 to 6. A command added before it moves this index.
    EXPECT_EQ(Commands(*run)[7],
              "add rule inet morvanevpn_kill_switch output ip daddr " + c.text + R"( accept comment "MorvaneVPN-KS-allow-tunnel")");
  }
}

}  // namespace
}  // namespace morvane::host::platform
