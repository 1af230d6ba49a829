/*
 * Checks writing and removing the autostart entry on real files, in a scratch folder that the
 * environment variables name as the user's home and configuration folder. The plain tests look at
 * the entry's text, file modes, links and leftovers. Two parameterized suites then cover the
 * command line: commands that must be refused without touching the older entry, and commands that
 * must arrive unchanged. The latter are written as an entry, then read back by ParseExec, passed
 * to desktop-file-validate, or launched through gio with a script that records its own arguments.
 * Those last two need the programs under /usr/bin.
 */
#include "host/platform/autostart.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>

#include "host/platform/linux/child_start.h"
#include "host/platform/testing/scoped_environment.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/platform/testing/wait_for_file.h"

namespace morvane::host::platform {
namespace {

using namespace std::chrono_literals;
using morvane::host::testing::ScopedEnvironment;
using morvane::host::testing::ScratchFolder;
using morvane::host::testing::WaitForFile;

constexpr std::string_view kName = "MorvaneVPN";

// A missing file reads as empty text rather than as an error, so comparing with the expected text
// is what reveals it.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

// Uses lstat, so a link reports itself and not its target; comparing with S_IFREG thereby also
// proves that the path is no link.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

// The value of `key` in the entry's text; none when it has no such line.
std::optional<std::string> ValueOf(const std::string& entry, std::string_view key) {
  std::istringstream lines(entry);
  // With the equals sign in the prefix, a longer key that merely starts with `key` does not match.
  const std::string prefix = std::string(key) + "=";
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  }
  return std::nullopt;
}

// Reads an Exec value back the way a launcher must: the key file's string
// escapes first, then the quoting, then the field codes (only `%%` here).
// None for anything a launcher would not read as plain arguments.
std::optional<std::vector<std::string>> ParseExec(std::string_view value) {
  // First pass, the key file's escapes. A dollar sign is stored as two backslashes and the sign;
  // this pass leaves one backslash and the sign, and the quoting below leaves the sign alone. A
  // backslash of the argument is stored as four, becomes two here and one below.
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      text += value[i];
      continue;
    }
    if (++i == value.size()) return std::nullopt;
    switch (value[i]) {
      case '\\': text += '\\'; break;
      case 's': text += ' '; break;
      case 't': text += '\t'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      default: return std::nullopt;
    }
  }

  // Characters that may stand only inside double quotes; finding one in a bare argument makes the
  // whole value unreadable.
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  // Inside quotes a backslash may stand only before one of these, and the backtick and dollar sign
  // may not stand without one.
  constexpr std::string_view kEscapable = "\"`$\\";
  std::vector<std::string> argv;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::string quoted;
    if (text[i] == '"') {
      for (++i;; ++i) {
        // The text ended before the closing quote.
        if (i == text.size()) return std::nullopt;
        if (text[i] == '"') break;
        if (text[i] == '\\') {
          if (i + 1 == text.size() || kEscapable.find(text[i + 1]) == std::string_view::npos) return std::nullopt;
          ++i;
        } else if (text[i] == '`' || text[i] == '$') {
          return std::nullopt;
        }
        quoted += text[i];
      }
      // A closing quote must end the argument: `"a" b` is two arguments, while `"a"b` is refused.
      if (++i < text.size() && text[i] != ' ') return std::nullopt;
    } else {
      for (; i < text.size() && text[i] != ' '; ++i) {
        if (kReserved.find(text[i]) != std::string_view::npos) return std::nullopt;
        quoted += text[i];
      }
    }
    std::string argument;
    // Field codes come last, on the unquoted text: `100%%` gives `100%`, while `%f` or a percent
    // sign at the end is refused, since a launcher would replace or drop it.
    for (size_t k = 0; k < quoted.size(); ++k) {
      if (quoted[k] == '%') {
        if (k + 1 == quoted.size() || quoted[k + 1] != '%') return std::nullopt;
        ++k;
      }
      argument += quoted[k];
    }
    // Reached for `""` as well, so an empty argument is kept.
    argv.push_back(argument);
  }
  return argv;
}

// Runs a program to its end; its exit code, or none.
std::optional<int> RunToEnd(const std::vector<std::string>& argv) {
  auto process = StartChild(argv, false);
  // A program that cannot be started and one still running after the wait both give none, which
  // never equals the exit code 0 the tests expect.
  if (!process || process->WaitForExit(60s) != ProcessState::Ended) return std::nullopt;
  return process->ExitCode();
}

// Points HOME and XDG_CONFIG_HOME into a scratch folder, so no test touches the real user's
// entries. The scratch folder must stay the first member, because the others build their paths
// from it as they are initialized.
class AutostartTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  ScopedEnvironment home{"HOME", (scratch / "home").string()};
  ScopedEnvironment config{"XDG_CONFIG_HOME", (scratch / "config").string()};
  std::filesystem::path folder = scratch / "config" / "autostart";
  std::filesystem::path entry = folder / "MorvaneVPN.desktop";
};

TEST_F(AutostartTest, WritesAnApplicationEntryOnlyTheUserCanChange) {
  ASSERT_TRUE(WriteAutostartEntry(kName, "/opt/morvane/quorlin", {"--autoconnect"}));
  // The program is quoted even when it needs no quotes; an argument is quoted only when it is
  // empty or holds a reserved character.
  EXPECT_EQ(ReadFile(entry),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Morvane VPN\n"
            "Exec=\"/opt/morvane/quorlin\" --autoconnect\n"
            "X-GNOME-Autostart-enabled=true\n");
  EXPECT_EQ(ModeOf(entry), S_IFREG | 0600);
  EXPECT_EQ(ModeOf(folder), S_IFDIR | 0700);
  // The folders made on the way get the same private mode as the last one.
  EXPECT_EQ(ModeOf(scratch / "config"), S_IFDIR | 0700);
  EXPECT_EQ(RunToEnd({"/usr/bin/desktop-file-validate", entry.string()}), 0);
}

TEST_F(AutostartTest, LeavesTheModeOfAFolderThatExists) {
  std::filesystem::create_directory(scratch / "config");
  // Set explicitly, because the mode that create_directory gives depends on the umask.
  chmod((scratch / "config").c_str(), 0755);
  ASSERT_TRUE(WriteAutostartEntry(kName, "/opt/morvane/quorlin", {}));
  EXPECT_EQ(ModeOf(scratch / "config"), S_IFDIR | 0755);
  EXPECT_EQ(ModeOf(folder), S_IFDIR | 0700);
  EXPECT_EQ(ValueOf(ReadFile(entry), "Exec"), "\"/opt/morvane/quorlin\"");
}

TEST_F(AutostartTest, TakesTheConfigurationFolderUnderHomeWithoutXdgConfigHome) {
  // Hides the fixture's value for this test, so that the folder is derived from HOME.
  ScopedEnvironment unset("XDG_CONFIG_HOME", std::nullopt);
  ASSERT_TRUE(WriteAutostartEntry(kName, "/opt/morvane/quorlin", {}));
  EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "home" / ".config" / "autostart" / "MorvaneVPN.desktop"));
}

TEST_F(AutostartTest, WritesNothingWhenNoConfigurationFolderIsKnown) {
  // Both have to go: with either one set, a configuration folder can still be found.
  ScopedEnvironment noConfig("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnvironment noHome("HOME", std::nullopt);
  EXPECT_FALSE(WriteAutostartEntry(kName, "/opt/morvane/quorlin", {}));
}

TEST_F(AutostartTest, RemovesTheEntry) {
  ASSERT_TRUE(WriteAutostartEntry(kName, "/opt/morvane/quorlin", {"--autoconnect"}));
  EXPECT_TRUE(RemoveAutostartEntry(kName));
  EXPECT_FALSE(std::filesystem::exists(entry));
  // The iteration behind is_empty also sees names that start with a dot, so a leftover
  // `.MorvaneVPN.desktop.new` would fail this.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(AutostartTest, RemovingAnEntryThatIsNotThereIsNoError) {
  // The first call finds not even the folder, the second finds the folder without the entry; both
  // count as removed.
  EXPECT_TRUE(RemoveAutostartEntry(kName));
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(RemoveAutostartEntry(kName));
}

TEST_F(AutostartTest, ReplacesAnOlderEntryAndLeavesNothingElseBehind) {
  ASSERT_TRUE(WriteAutostartEntry(kName, "/opt/old/quorlin", {"--old"}));
  ASSERT_TRUE(WriteAutostartEntry(kName, "/opt/new/quorlin", {"--autoconnect"}));
  EXPECT_EQ(ValueOf(ReadFile(entry), "Exec"), "\"/opt/new/quorlin\" --autoconnect");
  // One file in all, hidden ones included: the temporary file must have been renamed over the
  // older entry, not left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(AutostartTest, NeverWritesThroughALinkPlantedAtTheEntryOrBesideIt) {
  std::filesystem::create_directories(folder);
  const auto target = scratch / "target";
  WriteFile(target, "untouched");
  // One link sits at the final name, which the rename must replace, and one at the temporary name,
  // which the write must not follow. Either one followed would change the target's text.
  std::filesystem::create_symlink(target, entry);
  std::filesystem::create_symlink(target, folder / ".MorvaneVPN.desktop.new");

  ASSERT_TRUE(WriteAutostartEntry(kName, "/opt/morvane/quorlin", {"--autoconnect"}));
  EXPECT_EQ(ReadFile(target), "untouched");
  EXPECT_EQ(ModeOf(entry), S_IFREG | 0600);
  EXPECT_EQ(ValueOf(ReadFile(entry), "Exec"), "\"/opt/morvane/quorlin\" --autoconnect");
}

TEST_F(AutostartTest, RemovesAPlantedLinkButNotWhatItPointsTo) {
  std::filesystem::create_directories(folder);
  const auto target = scratch / "target";
  WriteFile(target, "untouched");
  std::filesystem::create_symlink(target, entry);
  EXPECT_TRUE(RemoveAutostartEntry(kName));
  // is_symlink looks at the entry itself, whereas exists would follow the link to the target.
  EXPECT_FALSE(std::filesystem::is_symlink(entry));
  EXPECT_EQ(ReadFile(target), "untouched");
}

TEST_F(AutostartTest, RefusesANameThatLeavesTheFolder) {
  EXPECT_FALSE(WriteAutostartEntry("../escape", "/opt/morvane/quorlin", {}));
  EXPECT_FALSE(WriteAutostartEntry("", "/opt/morvane/quorlin", {}));
  // Where the first name would have led: `autostart/../escape.desktop` is `escape.desktop` in the
  // configuration folder.
  EXPECT_FALSE(std::filesystem::exists(scratch / "config" / "escape.desktop"));
}

// A command that has no valid Exec value. `name` becomes part of the test's name, so it may hold
// only letters and digits, and it is what gtest prints for the case.
struct Unwritable {
  const char* name;
  std::string program;
  std::vector<std::string> arguments;
  friend void PrintTo(const Unwritable& value, std::ostream* out) { *out << value.name; }
};

class UnwritableCommandTest : public AutostartTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableCommandTest, IsRefusedAndTheOlderEntryStays) {
  // An entry must exist first, so that the refusal can be shown to leave its text alone and to add
  // no temporary file.
  ASSERT_TRUE(WriteAutostartEntry(kName, "/opt/morvane/quorlin", {"--autoconnect"}));
  const std::string before = ReadFile(entry);
  EXPECT_FALSE(WriteAutostartEntry(kName, GetParam().program, GetParam().arguments));
  EXPECT_EQ(ReadFile(entry), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

// The relative program fails because a percent sign needs the detour through env, which is taken
// only for absolute paths. The byte e9 announces three bytes, but a slash follows. The pair c0 af
// decodes to 2f, a slash, which is below 80, the smallest value allowed in two bytes. The bytes e6
// 97 are two of an announced three.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableCommandTest,
    ::testing::Values(Unwritable{"EmptyProgram", "", {}},
                      Unwritable{"LineBreakInProgram", "/opt/two\nlines/quorlin", {}},
                      Unwritable{"CarriageReturnInProgram", "/opt/two\rlines/quorlin", {}},
                      Unwritable{"LineBreakInArgument", "/opt/morvane/quorlin", {"--a\n--b"}},
                      Unwritable{"TabInArgument", "/opt/morvane/quorlin", {"a\tb"}},
                      Unwritable{"EqualsSignInProgram", "/opt/a=b/quorlin", {}},
                      Unwritable{"PercentInRelativeProgram", "opt/100%/quorlin", {}},
                      Unwritable{"NotUtf8", "/opt/caf\xe9/quorlin", {}},
                      Unwritable{"OverlongUtf8", "/opt/\xc0\xaf/quorlin", {}},
                      Unwritable{"TruncatedUtf8", "/opt/morvane/quorlin", {"\xe6\x97"}}),
    [](const ::testing::TestParamInfo<Unwritable>& info) { return std::string(info.param.name); });

// A command to carry through an entry; the awkward characters sit in the program's folder name, in
// its arguments, or in both.
struct LaunchCommand {
  const char* name;
  // The program's folder, under the test's own.
  std::string folder;
  std::vector<std::string> arguments;
  friend void PrintTo(const LaunchCommand& value, std::ostream* out) { *out << value.name; }
};

// Commands that must reach the program exactly as given, read back by our
// own reading, checked by the desktop's validator and launched by GLib.
class CommandRoundTripTest : public AutostartTest, public ::testing::WithParamInterface<LaunchCommand> {
 protected:
  // A program that records the arguments it was started with.
  std::vector<std::string> MakeRecordingProgram() {
    const auto program = scratch / "programs" / GetParam().folder / "quorlin";
    std::filesystem::create_directories(program.parent_path());
    // The script writes its own path and each argument followed by a zero byte, so spaces and
    // empty arguments survive. It writes to a `.part` file and then moves it, so `recorded`
    // appears only when complete. The scratch path stands in single quotes in the script and so
    // must not contain one.
    WriteFile(program, "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > '" + recorded.string() + ".part' && mv '" +
                           recorded.string() + ".part' '" + recorded.string() + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    return argv;
  }

  // Splits at the zero bytes: two in a row give an empty argument, and the one at the end adds
  // nothing.
  std::vector<std::string> Recorded() {
    std::vector<std::string> argv;
    std::istringstream text(ReadFile(recorded));
    for (std::string argument; std::getline(text, argument, '\0');) argv.push_back(argument);
    return argv;
  }

  std::filesystem::path recorded = scratch / "recorded";
  // GLib's launcher looks for a session bus and a display; there are none.
  ScopedEnvironment bus{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (scratch / "no-bus").string()};
  ScopedEnvironment display{"DISPLAY", std::nullopt};
  ScopedEnvironment wayland{"WAYLAND_DISPLAY", std::nullopt};
  // Keeps the per-user data and cache of the launched programs inside the scratch folder.
  ScopedEnvironment data{"XDG_DATA_HOME", (scratch / "data").string()};
  ScopedEnvironment cache{"XDG_CACHE_HOME", (scratch / "cache").string()};
};

TEST_P(CommandRoundTripTest, ReadsBackAsTheSameArguments) {
  const auto argv = MakeRecordingProgram();
  // Only the arguments are passed along, since WriteAutostartEntry puts the program in front
  // itself.
  ASSERT_TRUE(WriteAutostartEntry(kName, argv.front(), GetParam().arguments));
  const auto exec = ValueOf(ReadFile(entry), "Exec");
  ASSERT_TRUE(exec);
  // An unreadable value becomes an empty list, which fails the comparison below while still
  // printing the value.
  std::vector<std::string> parsed = ParseExec(*exec).value_or(std::vector<std::string>{});
  // A program with `%` in its path is started through env.
  if (GetParam().folder.find('%') != std::string::npos && !parsed.empty() && parsed.front() == "/usr/bin/env") {
    // Dropped only for these folders, so an env in front of any other program fails the
    // comparison.
    parsed.erase(parsed.begin());
  }
  EXPECT_EQ(parsed, argv) << *exec;
}

TEST_P(CommandRoundTripTest, PassesTheDesktopsValidator) {
  const auto argv = MakeRecordingProgram();
  ASSERT_TRUE(WriteAutostartEntry(kName, argv.front(), GetParam().arguments));
  EXPECT_EQ(RunToEnd({"/usr/bin/desktop-file-validate", entry.string()}), 0) << ReadFile(entry);
}

TEST_P(CommandRoundTripTest, StartsTheProgramWithTheSameArgumentsWhenLaunched) {
  const auto argv = MakeRecordingProgram();
  ASSERT_TRUE(WriteAutostartEntry(kName, argv.front(), GetParam().arguments));
  ASSERT_EQ(RunToEnd({"/usr/bin/gio", "launch", entry.string()}), 0) << ReadFile(entry);
  // gio can return before the script has run, so its exit code alone does not mean that the record
  // is there.
  ASSERT_TRUE(WaitForFile(recorded));
  // The first recorded item is the script's own path, so this checks the program's path along with
  // its arguments.
  EXPECT_EQ(Recorded(), argv) << ReadFile(entry);
}

// The backslash folder holds four backslashes, so sixteen stand in the entry. In the last case the
// empty argument is written as `""` and `%f` as `%%f`, and the lone equals sign passes because
// only the program's path may not hold one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandRoundTripTest,
    ::testing::Values(
        LaunchCommand{"Plain", "plain", {"--autoconnect"}},
        LaunchCommand{"Spaces", "Program Files  x", {"--autoconnect"}},
        LaunchCommand{"DoubleQuote", "say \"hi\"", {"--autoconnect"}},
        LaunchCommand{"Dollar", "$HOME ${PATH}", {"--autoconnect"}},
        LaunchCommand{"Backslash", "back\\slash\\\\twice\\", {"--autoconnect"}},
        LaunchCommand{"Backtick", "`id`", {"--autoconnect"}},
        LaunchCommand{"NonAscii", "Müller ünïcödé 日本", {"--autoconnect"}},
        LaunchCommand{"Percent", "100% sure %f %%", {"--autoconnect"}},
        LaunchCommand{"OtherReserved", "a'b~c|d&e;f*g?h#i(j)k<l>m", {"--autoconnect"}},
        LaunchCommand{"Arguments", "plain",
                {"--autoconnect", "", "two words", "%f", "100%", "%%", "a\"b\\c$d`e", "~", "#x", "=", "ü", "'"}}),
    [](const ::testing::TestParamInfo<LaunchCommand>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::host::platform
