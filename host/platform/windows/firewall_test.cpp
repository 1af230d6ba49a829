/*
 * Checks the commands that arm and disarm the kill switch without running them. Each must be a
 * single start of cmd.exe from the system folder with its whole line as one argument, and a
 * program path that the interpreter could misread must give no command at all. The rules' real
 * effect is left to a skipped test.
 */
#include "host/platform/firewall.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "host/platform/windows/wide_text.h"

namespace morvane::host::platform {
namespace {

std::filesystem::path SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return folder;
}

// Only the program's path varies between tests; the other values are fixed samples.
KillSwitchScope Scope(const std::filesystem::path& core) {
  return {.corePath = core,
          .serverAddress = 0xcb007107,
          .serverPort = 443,
          .tunnelAdapter = "Morvane",
          .tunnelAddress = 0xac130002,
          .tunnelPrefixLength = 30};
}

TEST(WindowsFirewallTest, ArmingIsOneHiddenRunOfTheSystemsCommandInterpreter) {
  const std::optional<FirewallRun> run = KillSwitchArmRun(Scope(LR"(C:\Program Files\Quorlin\nimbrel.exe)"));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->program, SystemFolder() / "cmd.exe");
  ASSERT_EQ(run->arguments.size(), 1u) << "the interpreter's whole line";
  const std::string& line = run->arguments[0];
  // Searching backwards from position 0 can match only at the start, so this asks whether the line
  // begins with "/c ".
  EXPECT_EQ(line.rfind("/c ", 0), 0u);
  EXPECT_NE(line.find(R"(program="C:\Program Files\Quorlin\nimbrel.exe")"), std::string::npos);
  EXPECT_NE(line.find(PathUtf8(SystemFolder() / "netsh.exe")), std::string::npos);
  EXPECT_EQ(CoreSocketMark(), std::nullopt);
}

TEST(WindowsFirewallTest, ACorePathTheInterpreterWouldReadOtherwiseIsNotArmed) {
  // To cmd.exe a percent sign expands variables, an ampersand separates commands and a double
  // quote ends quoting. Each path holds one of these cases.
  for (const wchar_t* core : {LR"(C:\%TEMP%\nimbrel.exe)", LR"(C:\a&b\nimbrel.exe)", LR"(C:\a"b\nimbrel.exe)"}) {
    EXPECT_EQ(KillSwitchArmRun(Scope(core)), std::nullopt) << PathUtf8(core);
  }
}

TEST(WindowsFirewallTest, DisarmingDeletesTheThreeRulesByName) {
  const FirewallRun run = KillSwitchDisarmRun();
  EXPECT_EQ(run.program, SystemFolder() / "cmd.exe");
  ASSERT_EQ(run.arguments.size(), 1u);
  // One line has to carry all three deletions, each with its rule name in quotes.
  for (const char* rule : {kBlockAllRule, kAllowTunnelRule, kAllowLoopbackRule}) {
    EXPECT_NE(run.arguments[0].find(std::string("delete rule name=\"") + rule + "\""), std::string::npos) << rule;
  }
}

TEST(WindowsFirewallTest, TheRulesAreInForceAndFoundAgain) {
  GTEST_SKIP() << "needs Windows Firewall and administrator rights; Wine's netsh accepts every command and does nothing";
}

}  // namespace
}  // namespace morvane::host::platform
