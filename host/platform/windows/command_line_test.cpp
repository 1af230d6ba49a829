/*
 * Checks command lines in two ways: by having the system's own parser split them again, and by
 * comparing them with the exact text expected. The round trip shows that no argument is changed or
 * lost, while the exact comparisons show where quotes are left out and how cmd.exe is treated
 * differently.
 */
#include "host/platform/windows/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

namespace morvane::host::platform {
namespace {

// What the C runtime's parser makes of a whole command line.
std::vector<std::wstring> ParsedBack(const std::wstring& line) {
  int count = 0;
  LPWSTR* parts = CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::wstring> arguments;
  for (int i = 0; i < count; ++i) arguments.emplace_back(parts[i]);
  // The array and its strings are one allocation, so this single call frees them all, after the
  // copies are made.
  LocalFree(parts);
  return arguments;
}

TEST(CommandLineTest, EveryArgumentIsReadBackAsItWasGiven) {
  const std::vector<std::string> arguments = {
      "plain", "", "two words", "tab\there", "say \"hi\"", R"(C:\Program Files\)", R"(back\slash)",
      R"(ends\\)", R"(quote\"inside)", "\"", "Zürich 🇨🇭", "--autoconnect"};
  const std::optional<std::wstring> line = CommandLine(LR"(C:\Program Files\Quorlin\quorlin.exe)", arguments);
  ASSERT_TRUE(line);
  const std::vector<std::wstring> parsed = ParsedBack(*line);
  // The program's path is parsed as the first item, hence one more here and the shift by one
  // below.
  ASSERT_EQ(parsed.size(), arguments.size() + 1);
  EXPECT_EQ(parsed[0], LR"(C:\Program Files\Quorlin\quorlin.exe)");
  for (size_t i = 0; i < arguments.size(); ++i) {
    EXPECT_EQ(parsed[i + 1], std::filesystem::path(std::u8string(arguments[i].begin(), arguments[i].end())).native())
        << arguments[i];
  }
}

TEST(CommandLineTest, PlainArgumentsStayBareAndTheProgramIsAlwaysQuoted) {
  EXPECT_EQ(CommandLine(LR"(C:\Apps\quorlin.exe)", {"--autoconnect"}), LR"("C:\Apps\quorlin.exe" --autoconnect)");
  EXPECT_EQ(CommandLine(LR"(C:\Apps\quorlin.exe)", {}), LR"("C:\Apps\quorlin.exe")");
  EXPECT_EQ(QuoteArgument(LR"(run)"), LR"(run)");
  EXPECT_EQ(QuoteArgument(LR"(C:\Users\A B\Temp\morvane_nimbrel.json)"), LR"("C:\Users\A B\Temp\morvane_nimbrel.json")");
}

TEST(CommandLineTest, AProgramPathWithAQuoteHasNoCommandLine) {
  EXPECT_EQ(CommandLine(LR"(C:\a"b\quorlin.exe)", {}), std::nullopt);
}

TEST(CommandLineTest, TheCommandInterpreterGetsItsLineAsItStands) {
  // Ordinary quoting would wrap this whole line in quotes and escape those around X.
  const std::string line = R"(/c C:\Windows\system32\netsh.exe advfirewall firewall delete rule name="X" && exit)";
  EXPECT_EQ(ParameterLine(LR"(C:\Windows\system32\cmd.exe)", {line}), std::filesystem::path(line).native());
  EXPECT_EQ(ParameterLine(LR"(C:\Windows\System32\CMD.EXE)", {"/c", "echo \"a\""}), LR"(/c echo "a")");
  // The same kind of inner quotes is escaped for any other program.
  EXPECT_EQ(ParameterLine(LR"(C:\Apps\nimbrel.exe)", {"run", "-c", "a \"b\""}), LR"(run -c "a \"b\"")");
}

}  // namespace
}  // namespace morvane::host::platform
