/*
 * Feeds hand-made command lines through GetCommandLineArguments and argument lists through
 * HasAutoConnectSwitch. ArgumentsOf builds the argv array, whose first entry is the program path
 * that must not come back.
 */
#include "host/window/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane::host {
namespace {

// The pointers in argv borrow from commandLine, which lives until this function returns; the
// result holds its own strings. No closing null pointer is added, as argc alone bounds the
// reading.
std::vector<std::string> ArgumentsOf(std::vector<std::string> commandLine) {
  std::vector<const char*> argv;
  for (const std::string& argument : commandLine) argv.push_back(argument.c_str());
  return GetCommandLineArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(GetCommandLineArgumentsTest, DropsTheProgramPathAndKeepsTheRestAsGiven) {
  EXPECT_EQ(ArgumentsOf({"/opt/quorlin/quorlin", "--autoconnect", "two words", "", "Zürich"}),
            (std::vector<std::string>{"--autoconnect", "two words", "", "Zürich"}));
  EXPECT_TRUE(ArgumentsOf({"/opt/quorlin/quorlin"}).empty());
  EXPECT_TRUE(GetCommandLineArguments(0, nullptr).empty());
}

TEST(GetCommandLineArgumentsTest, AnArgumentThatIsNotUtf8BecomesEmpty) {
  // A stray 0xff, a lead byte with nothing after it and an encoded surrogate half (U+D800) each
  // empty just their own argument; "ok" and "after" keep their places.
  EXPECT_EQ(ArgumentsOf({"quorlin", "ok", "bad\xff", "\xc3", "\xed\xa0\x80", "after"}),
            (std::vector<std::string>{"ok", "", "", "", "after"}));
}

TEST(GetCommandLineArgumentsTest, OnlyTheFirst32767Utf16UnitsOfAnArgumentCount) {
  const std::string ascii(40000, 'a');
  EXPECT_EQ(ArgumentsOf({"quorlin", ascii}), (std::vector<std::string>{std::string(32767, 'a')}));

  // Each of these takes two units: the last whole one ends at 32766.
  std::string wide;
  for (int i = 0; i < 16384; ++i) wide += "\xf0\x9f\x9b\xa1";
  const std::vector<std::string> cut = ArgumentsOf({"quorlin", wide});
  ASSERT_EQ(cut.size(), 1u);
  // 16383 characters of four bytes each; one more would bring the count to 32768 units.
  EXPECT_EQ(cut[0], wide.substr(0, 16383 * 4));

  // Bytes past the counted units do not matter.
  EXPECT_EQ(ArgumentsOf({"quorlin", ascii + "\xff"}),
            (std::vector<std::string>{std::string(32767, 'a')}));
}

TEST(HasAutoConnectSwitchTest, OnlyTheWholeExactArgumentCounts) {
  struct Case {
    std::vector<std::string> arguments;
    bool expected;
  };
  // Letter case and surrounding text both count, a trailing space included.
  const std::vector<Case> cases = {
      {{"--autoconnect"}, true},   {{"--lang", "de", "--autoconnect"}, true},
      {{"--AutoConnect"}, false},  {{"--autoconnect=1"}, false},
      {{"-autoconnect"}, false},   {{"--autoconnect "}, false},
      {{"x--autoconnect"}, false}, {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasAutoConnectSwitch(c.arguments), c.expected)
        << (c.arguments.empty() ? "(none)" : c.arguments.back());
  }
}

}  // namespace
}  // namespace morvane::host
