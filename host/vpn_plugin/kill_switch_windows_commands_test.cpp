/*
 * Pins down the exact command text of the kill switch and the inputs it refuses. The arm and
 * disarm tests compare whole parameter lines, the parameterised suites feed core paths and address
 * ranges one case at a time, and the other tests cover edges of the system folder, core path and
 * server address. No command is run: the tests look only at returned strings, booleans and
 * optionals.
 */
#include "host/vpn_plugin/kill_switch_windows_commands.h"

#include <gtest/gtest.h>

namespace morvane::host {
namespace {

constexpr char kSystemFolder[] = R"(C:\Windows\system32)";
// The blanks in this path are allowed because the core path stands in quotes; the system folder
// may hold none.
constexpr char kCore[] = R"(C:\Program Files\Morvane VPN\nimbrel.exe)";
constexpr std::uint32_t kServerAddress = 0xcb007107;  // 203.0.113.7
const Ipv4Prefix kTunnel{0xac132201, 30};      // 172.19.34.1/30

TEST(KillSwitchWindowsCommandsTest, ArmDeletesEveryOldCopyThenAddsTheThreeRules) {
  const std::optional<WindowsCommandRun> run = WindowsKillSwitchArmRun(kSystemFolder, kCore, kServerAddress, kTunnel);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->program, R"(C:\Windows\system32\cmd.exe)");
  EXPECT_EQ(run->parameters,
            R"(/c C:\Windows\system32\netsh.exe advfirewall firewall delete rule name="MorvaneVPN-KS-block-all")"
            R"( & C:\Windows\system32\netsh.exe advfirewall firewall delete rule name="MorvaneVPN-KS-allow-tunnel")"
            R"( & C:\Windows\system32\netsh.exe advfirewall firewall delete rule name="MorvaneVPN-KS-allow-lo")"
            R"( & C:\Windows\system32\netsh.exe advfirewall firewall add rule name="MorvaneVPN-KS-allow-lo")"
            R"( dir=out action=allow remoteip=127.0.0.0/8,::1)"
            R"( && C:\Windows\system32\netsh.exe advfirewall firewall add rule name="MorvaneVPN-KS-allow-tunnel")"
            R"( dir=out action=allow program="C:\Program Files\Morvane VPN\nimbrel.exe" enable=yes)"
            R"( && C:\Windows\system32\netsh.exe advfirewall firewall add rule name="MorvaneVPN-KS-block-all")"
            R"( dir=out action=block)"
            R"( localip=0.0.0.0-172.19.33.255,172.19.34.4-255.255.255.255,::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff)"
            R"( remoteip=0.0.0.0-9.255.255.255,11.0.0.0-126.255.255.255,128.0.0.0-169.253.255.255,)"
            R"(169.255.0.0-172.15.255.255,172.32.0.0-192.167.255.255,192.169.0.0-203.0.113.6,)"
            R"(203.0.113.8-255.255.255.255,)"
            R"(::2-fbff:ffff:ffff:ffff:ffff:ffff:ffff:ffff,fe00::-fe7f:ffff:ffff:ffff:ffff:ffff:ffff:ffff,)"
            R"(fec0::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff)");
}

// The deletes are the same three as in an arm, but joined by &&, so the exit code reports a failed
// one.
TEST(KillSwitchWindowsCommandsTest, DisarmDeletesTheRulesByName) {
  const std::optional<WindowsCommandRun> run = WindowsKillSwitchDisarmRun(kSystemFolder);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->program, R"(C:\Windows\system32\cmd.exe)");
  EXPECT_EQ(run->parameters,
            R"(/c C:\Windows\system32\netsh.exe advfirewall firewall delete rule name="MorvaneVPN-KS-block-all")"
            R"( && C:\Windows\system32\netsh.exe advfirewall firewall delete rule name="MorvaneVPN-KS-allow-tunnel")"
            R"( && C:\Windows\system32\netsh.exe advfirewall firewall delete rule name="MorvaneVPN-KS-allow-lo")");
}

TEST(KillSwitchWindowsCommandsTest, ASystemFolderEndingInABackslashGetsNoSecondOne) {
  const std::optional<WindowsCommandRun> run = WindowsKillSwitchDisarmRun(R"(D:\System\)");
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->program, R"(D:\System\cmd.exe)");
  // The first 26 characters reach just past netsh.exe, so together with the program check this
  // covers the folder join for both executables.
  EXPECT_EQ(run->parameters.substr(0, 26), R"(/c D:\System\netsh.exe adv)");
}

class UnsafeCorePathTest : public ::testing::TestWithParam<std::string> {};

// Tests the predicate and the arm run on the same path, so that the arm run cannot drop its check
// unnoticed.
TEST_P(UnsafeCorePathTest, ACorePathTheInterpreterWouldReadIsRefused) {
  EXPECT_FALSE(IsLiteralForCommandInterpreter(GetParam()));
  EXPECT_FALSE(WindowsKillSwitchArmRun(kSystemFolder, GetParam(), kServerAddress, kTunnel).has_value());
}

// The literals after \x01 and \x7f are split because b is a hexadecimal digit and would join the
// escape. The NUL case passes a length: built from the pointer alone, the string would stop at
// C:\a, which is accepted.
INSTANTIATE_TEST_SUITE_P(Paths, UnsafeCorePathTest,
                         ::testing::Values(R"(C:\%TEMP%\nimbrel.exe)", R"(C:\Users\a!b!\nimbrel.exe)", R"(C:\a^b\nimbrel.exe)",
                                           R"(C:\a&b\nimbrel.exe)", R"(C:\a|b\nimbrel.exe)", R"(C:\a<b\nimbrel.exe)",
                                           R"(C:\a>b\nimbrel.exe)", R"(C:\a" & calc & "\nimbrel.exe)",
                                           "C:\\a\nb\\nimbrel.exe", "C:\\a\rb\\nimbrel.exe", "C:\\a\tb\\nimbrel.exe",
                                           "C:\\a\x01" "b\\nimbrel.exe", "C:\\a\x7f" "b\\nimbrel.exe",
                                           std::string("C:\\a\0b\\nimbrel.exe", 17)));

// The character check alone would let this through, as none_of is true for an empty text, so the
// arm run tests for emptiness separately.
TEST(KillSwitchWindowsCommandsTest, AnEmptyCorePathIsRefused) {
  EXPECT_FALSE(WindowsKillSwitchArmRun(kSystemFolder, "", kServerAddress, kTunnel).has_value());
}

// Blanks, parentheses, a leading double backslash and UTF-8 bytes from 0x80 up are literal inside
// quotes, so these paths must arrive in the rule byte for byte.
TEST(KillSwitchWindowsCommandsTest, PlainPathsAreTakenAsTheyAre) {
  for (const std::string path : {R"(C:\Program Files (x86)\Morvane VPN\nimbrel.exe)", "C:\\Users\\Zo\xc3\xab\\nimbrel.exe",
                                 R"(\\server\share\nimbrel.exe)"}) {
    EXPECT_TRUE(IsLiteralForCommandInterpreter(path)) << path;
    const std::optional<WindowsCommandRun> run = WindowsKillSwitchArmRun(kSystemFolder, path, kServerAddress, kTunnel);
    ASSERT_TRUE(run.has_value()) << path;
    EXPECT_NE(run->parameters.find(" program=\"" + path + "\" enable=yes"), std::string::npos) << path;
  }
}

// The path of netsh stands unquoted, so blanks, commas, semicolons, equals signs and parentheses
// are refused here although a quoted core path may hold them. The empty folder is refused too,
// since InFolder reads its last character.
TEST(KillSwitchWindowsCommandsTest, ASystemFolderThatIsNotPlainIsRefused) {
  for (const std::string folder : {"", R"(C:\Windows Folder\system32)", R"(C:\%windir%\system32)", R"(C:\a&b)",
                                   R"(C:\a,b)", R"(C:\a;b)", R"(C:\a=b)", R"(C:\a(b))", "C:\\a\"b"}) {
    EXPECT_FALSE(WindowsKillSwitchArmRun(folder, kCore, kServerAddress, kTunnel).has_value()) << folder;
    EXPECT_FALSE(WindowsKillSwitchDisarmRun(folder).has_value()) << folder;
  }
}

struct OutsideCase {
  const char* name;
  std::vector<Ipv4Range> kept;
  std::string outside;
  // GoogleTest finds this by argument-dependent lookup and prints the case name where it would
  // otherwise dump the raw bytes of the struct.
  friend void PrintTo(const OutsideCase& value, std::ostream* out) { *out << value.name; }
};

class Ipv4OutsideTest : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(Ipv4OutsideTest, ListsWhatIsNotKept) { EXPECT_EQ(Ipv4AddressesOutside(GetParam().kept), GetParam().outside); }

INSTANTIATE_TEST_SUITE_P(
    Ranges, Ipv4OutsideTest,
    ::testing::Values(OutsideCase{"Nothing", {}, "0.0.0.0-255.255.255.255"},
                      OutsideCase{"First", {{0, 0}}, "0.0.0.1-255.255.255.255"},
                      OutsideCase{"Last", {{0xffffffff, 0xffffffff}}, "0.0.0.0-255.255.255.254"},
                      OutsideCase{"Everything", {{0, 0xffffffff}}, ""},
                      OutsideCase{"OneAddressLeft", {{0, 4}, {6, 0xffffffff}}, "0.0.0.5"},
                      OutsideCase{"InsideAnother", {{0x0a000005, 0x0a000005}, {0x0a000000, 0x0affffff}},
                                  "0.0.0.0-9.255.255.255,11.0.0.0-255.255.255.255"},
                      OutsideCase{"Adjacent", {{0x01000100, 0x010001ff}, {0x01000000, 0x010000ff}},
                                  "0.0.0.0-0.255.255.255,1.0.2.0-255.255.255.255"},
                      OutsideCase{"Overlapping", {{0x01000000, 0x01000fff}, {0x01000800, 0x010010ff}},
                                  "0.0.0.0-0.255.255.255,1.0.17.0-255.255.255.255"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KillSwitchWindowsCommandsTest, AServerInAPrivateRangeSplitsNoRange) {
  const std::optional<WindowsCommandRun> run = WindowsKillSwitchArmRun(kSystemFolder, kCore, 0x0a010203, kTunnel);
  ASSERT_TRUE(run.has_value());
  EXPECT_NE(run->parameters.find(" remoteip=0.0.0.0-9.255.255.255,11.0.0.0-126.255.255.255,128.0.0.0-169.253.255.255,"
                                 "169.255.0.0-172.15.255.255,172.32.0.0-192.167.255.255,192.169.0.0-255.255.255.255,::2-"),
            std::string::npos);
}

}  // namespace
}  // namespace morvane::host
