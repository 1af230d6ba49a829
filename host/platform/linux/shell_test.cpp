/*
 * Checks which settings program is chosen from a PATH, when a session counts as graphical, and
 * that the chosen program is started without being left as a child of the caller. The choice is
 * tested with dummy programs in a scratch folder, whose paths are passed in directly. The last
 * test goes the whole way through the environment and runs a real script, synchronized by a file
 * it creates and a FIFO it waits on.
 */
#include "host/platform/shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <ostream>
#include <sstream>

#include "host/platform/linux/network_settings.h"
#include "host/platform/testing/scoped_environment.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/platform/testing/wait_for_file.h"

namespace morvane::host::platform {
namespace {

using morvane::host::testing::ScopedEnvironment;
using morvane::host::testing::ScratchFolder;
using morvane::host::testing::WaitForFile;
using Command = std::vector<std::string>;

// Creates the missing parent folders too. The permissions come last, so that even a file meant to
// be read-only can be written first.
std::filesystem::path MakeProgram(const std::filesystem::path& path, const std::string& script = "#!/bin/sh\n",
                                  std::filesystem::perms perms = std::filesystem::perms::owner_all) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << script;
  std::filesystem::permissions(path, perms);
  return path;
}

class NetworkSettingsCommandTest : public ::testing::Test {
 protected:
  // Joins folders under the scratch folder as PATH does: {"a", "b"} gives <scratch>/a:<scratch>/b.
  // They need not exist, which lets tests name missing ones.
  std::string PathOf(std::initializer_list<std::string> names) {
    std::string path;
    for (const auto& name : names) {
      if (!path.empty()) path += ':';
      path += (scratch / name).string();
    }
    return path;
  }

  ScratchFolder scratch;
};

// The order of the programs outweighs that of the folders: the first folder holds two candidates,
// yet the one in the second is taken.
TEST_F(NetworkSettingsCommandTest, TakesTheSettingsProgramsInTheirOrderWhereverTheyAreOnThePath) {
  MakeProgram(scratch / "a" / "nm-connection-editor");
  MakeProgram(scratch / "a" / "systemsettings");
  const auto gnome = MakeProgram(scratch / "b" / "gnome-control-center");
  EXPECT_EQ(NetworkSettingsCommand(PathOf({"a", "b"})), (Command{gnome.string(), "network"}));
}

TEST_F(NetworkSettingsCommandTest, OpensThePlasmaNetworkPageWithoutGnome) {
  MakeProgram(scratch / "a" / "nm-connection-editor");
  const auto plasma = MakeProgram(scratch / "b" / "systemsettings");
  EXPECT_EQ(NetworkSettingsCommand(PathOf({"a", "b"})), (Command{plasma.string(), "kcm_networkmanagement"}));
}

TEST_F(NetworkSettingsCommandTest, StartsTheConnectionEditorWithoutArguments) {
  const auto editor = MakeProgram(scratch / "b" / "nm-connection-editor");
  // One element only, not a second empty one. Folder "a" was not created here, so this also passes
  // over a PATH entry that is missing.
  EXPECT_EQ(NetworkSettingsCommand(PathOf({"a", "b"})), (Command{editor.string()}));
}

// For one and the same program, the order of the folders decides.
TEST_F(NetworkSettingsCommandTest, TakesTheEarlierFolderOfThePath) {
  const auto first = MakeProgram(scratch / "a" / "gnome-control-center");
  MakeProgram(scratch / "b" / "gnome-control-center");
  EXPECT_EQ(NetworkSettingsCommand(PathOf({"a", "b"})), (Command{first.string(), "network"}));
}

TEST_F(NetworkSettingsCommandTest, PassesOverWhatCannotBeRun) {
  // The file in "a" has no execute bit. In "b" the name is a folder, which has that bit but is no
  // regular file. Only "c" is left.
  MakeProgram(scratch / "a" / "gnome-control-center", "#!/bin/sh\n", std::filesystem::perms::owner_read);
  std::filesystem::create_directories(scratch / "b" / "gnome-control-center");
  const auto runnable = MakeProgram(scratch / "c" / "gnome-control-center");
  EXPECT_EQ(NetworkSettingsCommand(PathOf({"a", "b", "c"})), (Command{runnable.string(), "network"}));
}

TEST_F(NetworkSettingsCommandTest, FollowsALinkToTheProgram) {
  const auto program = MakeProgram(scratch / "real" / "gnome-control-center");
  std::filesystem::create_directories(scratch / "a");
  const auto link = scratch / "a" / "gnome-control-center";
  std::filesystem::create_symlink(program, link);
  // The command keeps the path of the link as found on the PATH, not the file it points to.
  EXPECT_EQ(NetworkSettingsCommand(PathOf({"a"})), (Command{link.string(), "network"}));
}

TEST_F(NetworkSettingsCommandTest, NoneWhenNoSettingsProgramIsThere) {
  // The longer name shows that the whole file name has to match, not just its beginning.
  MakeProgram(scratch / "a" / "gnome-control-center-other");
  EXPECT_EQ(NetworkSettingsCommand(PathOf({"a", "missing"})), std::nullopt);
  EXPECT_EQ(NetworkSettingsCommand(""), std::nullopt);
}

TEST_F(NetworkSettingsCommandTest, NeverLooksInTheCurrentFolder) {
  // Both programs would be found if "relative", the empty entry or "." were resolved against the
  // current folder, which is the scratch folder during the calls.
  MakeProgram(scratch / "gnome-control-center");
  MakeProgram(scratch / "relative" / "gnome-control-center");
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(scratch.path());
  const auto command = NetworkSettingsCommand("relative::.");
  const auto trailing = NetworkSettingsCommand("relative:");
  // Restored before the checks, as the current folder belongs to the whole process.
  std::filesystem::current_path(before);
  EXPECT_EQ(command, std::nullopt);
  EXPECT_EQ(trailing, std::nullopt);
}

// One combination of the two variables and the answer expected for it. Empty strings are a case of
// their own, since a variable that is set but empty counts as not set. PrintTo makes a failure
// show the name of the case.
struct Session {
  const char* name;
  std::optional<std::string> display;
  std::optional<std::string> wayland;
  bool graphical;
  friend void PrintTo(const Session& value, std::ostream* out) { *out << value.name; }
};

class GraphicalSessionTest : public ::testing::TestWithParam<Session> {};

TEST_P(GraphicalSessionTest, NeedsADisplayOrACompositor) {
  ScopedEnvironment display("DISPLAY", GetParam().display);
  ScopedEnvironment wayland("WAYLAND_DISPLAY", GetParam().wayland);
  EXPECT_EQ(HasGraphicalSession(), GetParam().graphical);
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphicalSessionTest,
                         ::testing::Values(Session{"None", std::nullopt, std::nullopt, false},
                                           Session{"BothEmpty", "", "", false},
                                           Session{"X11", ":0", std::nullopt, true},
                                           Session{"Wayland", std::nullopt, "wayland-0", true},
                                           Session{"Both", ":0", "wayland-0", true}),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

TEST(OpenNetworkSettingsTest, StartsTheSettingsProgramAndLeavesItToRun) {
  ScratchFolder scratch;
  const auto started = scratch / "started";
  const auto release = scratch / "release";
  // Opening a FIFO for reading waits for a writer, so the script can't end before the test opens
  // the other end.
  ASSERT_EQ(mkfifo(release.c_str(), 0600), 0);
  // It records its arguments, then keeps running until the test lets it go.
  MakeProgram(scratch / "bin" / "gnome-control-center",
              "#!/bin/sh\n"
              "printf '%s\\n' \"$@\" > '" + started.string() + ".part'\n"
              "/bin/mv '" + started.string() + ".part' '" + started.string() + "'\n"
              "read line < '" + release.string() + "'\n");
  // Only the scratch folder is on the PATH, so the script keeps to shell builtins and calls mv by
  // its full path.
  ScopedEnvironment path("PATH", (scratch / "bin").string());
  ScopedEnvironment display("DISPLAY", ":0");

  OpenNetworkSettings();
  // Neither the program nor a go-between is left for us to wait for.
  errno = 0;
  // A result of 0 would mean a child that is still running; -1 with ECHILD means there is none at
  // all.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);

  // The script writes a .part file and renames it, so once this file exists its text is complete.
  ASSERT_TRUE(WaitForFile(started));
  std::ifstream arguments(started);
  std::stringstream text;
  text << arguments.rdbuf();
  EXPECT_EQ(text.str(), "network\n");

  // Waits until the script has opened its end; the line written next lets its read return and the
  // script finish.
  const int fd = open(release.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, "\n", 1), 1);
  close(fd);
}

}  // namespace
}  // namespace morvane::host::platform
