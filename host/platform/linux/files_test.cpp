/*
 * Checks the choice of the user's temporary folder and the file helpers against the real file
 * system, down to permission bits, links and owners. The folder cases build candidates inside a
 * scratch folder, point the environment variables at them and look at which one is chosen. The
 * file cases write, remove or look up paths in the same kind of folder. Umask and environment
 * belong to the whole process, so these cases must not run side by side in one process.
 */
#include "host/platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "host/platform/testing/file_facts.h"
#include "host/platform/testing/scoped_environment.h"
#include "host/platform/testing/scratch_folder.h"

namespace morvane::host::platform {
namespace {

using morvane::host::testing::ScopedEnvironment;
using morvane::host::testing::ScratchFolder;

// Does not follow links, so a link at the path shows up as a link. The result holds the file type
// beside the permission bits, which is why callers compare with values such as S_IFDIR | 0700.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

// The mode is set by a separate chmod, because the umask would take bits away from a mode given at
// creation.
std::filesystem::path MakeFolder(const std::filesystem::path& path, mode_t mode) {
  std::filesystem::create_directory(path);
  chmod(path.c_str(), mode);
  return path;
}

// Runs with its own temporary folder and XDG_RUNTIME_DIR of the case's making.
class UserTempFolderTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  ScopedEnvironment tmpdir{"TMPDIR", scratch.path().string()};
  // Spells out the name that UserTempFolder builds under TMPDIR, so the two must change together.
  std::filesystem::path fallback = scratch / ("morvane-" + std::to_string(geteuid()));
};

TEST_F(UserTempFolderTest, TakesTheRuntimeFolderWhenOnlyTheUserCanEnterIt) {
  const auto runtime = MakeFolder(scratch / "runtime", 0700);
  ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime.string());
  EXPECT_EQ(UserTempFolder(), runtime);
  // The fallback must not even be created when the runtime folder is fit.
  EXPECT_FALSE(std::filesystem::exists(fallback));
}

struct UnfitRuntime {
  const char* name;
  // Called in the test body, because the parameters are made before any fixture and its scratch
  // folder exist. The result is the value for XDG_RUNTIME_DIR, and none leaves it unset.
  std::function<std::optional<std::string>(const ScratchFolder&)> make;
  // googletest finds this through the argument's type and prints the case's name instead of raw
  // bytes.
  friend void PrintTo(const UnfitRuntime& value, std::ostream* out) { *out << value.name; }
};

class UnfitRuntimeFolderTest : public UserTempFolderTest, public ::testing::WithParamInterface<UnfitRuntime> {};

TEST_P(UnfitRuntimeFolderTest, FallsBackToAFolderOfTheUsersOwn) {
  ScopedEnvironment xdg("XDG_RUNTIME_DIR", GetParam().make(scratch));
  EXPECT_EQ(UserTempFolder(), fallback);
  EXPECT_EQ(ModeOf(fallback), S_IFDIR | 0700);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnfitRuntimeFolderTest,
    ::testing::Values(
        UnfitRuntime{"Unset", [](const ScratchFolder&) { return std::nullopt; }},
        UnfitRuntime{"Relative", [](const ScratchFolder&) { return std::string("runtime"); }},
        UnfitRuntime{"Missing", [](const ScratchFolder& s) { return (s / "missing").string(); }},
        UnfitRuntime{"GroupCanRead", [](const ScratchFolder& s) { return MakeFolder(s / "runtime", 0750).string(); }},
        UnfitRuntime{"OthersCanWrite", [](const ScratchFolder& s) { return MakeFolder(s / "runtime", 0703).string(); }},
        UnfitRuntime{"ALinkToAPrivateFolder",
                     [](const ScratchFolder& s) {
                       // The target alone would be accepted, being our own folder with mode 0700,
                       // so only the link can cause the refusal.
                       std::filesystem::create_directory_symlink(MakeFolder(s / "real", 0700), s / "link");
                       return (s / "link").string();
                     }},
        UnfitRuntime{"AFile",
                     [](const ScratchFolder& s) {
                       std::ofstream(s / "file") << "x";
                       return (s / "file").string();
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserTempFolderTest, ClosesAnOwnFallbackFolderThatWasLeftOpen) {
  ScopedEnvironment xdg("XDG_RUNTIME_DIR", std::nullopt);
  // The folder is already there, so mkdir reports EEXIST and the 0700 checked below can only come
  // from the later chmod.
  MakeFolder(fallback, 0755);
  EXPECT_EQ(UserTempFolder(), fallback);
  EXPECT_EQ(ModeOf(fallback), S_IFDIR | 0700);
}

TEST_F(UserTempFolderTest, RefusesALinkPlantedAtTheFallbackPath) {
  ScopedEnvironment xdg("XDG_RUNTIME_DIR", std::nullopt);
  // mkdir reports EEXIST for a link just as for a folder, and the target is private and ours. Only
  // the check that does not follow links tells them apart.
  std::filesystem::create_directory_symlink(MakeFolder(scratch / "elsewhere", 0700), fallback);
  EXPECT_EQ(UserTempFolder(), std::nullopt);
}

TEST_F(UserTempFolderTest, RefusesAFallbackFolderThatSomeoneElseMade) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  ScopedEnvironment xdg("XDG_RUNTIME_DIR", std::nullopt);
  MakeFolder(fallback, 0700);
  // The mode stays 0700, so the foreign owner alone decides the refusal.
  ASSERT_EQ(chown(fallback.c_str(), 65534, 65534), 0);
  EXPECT_EQ(UserTempFolder(), std::nullopt);
}

class WritePrivateFileTest : public ::testing::Test {
 protected:
  // With an empty mask nothing is taken from a creation mode, so a file made too widely readable
  // would show. The old mask is put back afterwards for the cases that follow.
  void SetUp() override { oldMask_ = umask(0); }
  void TearDown() override { umask(oldMask_); }

  ScratchFolder scratch;
  std::filesystem::path path = scratch / "secret.json";

 private:
  mode_t oldMask_ = 0;
};

TEST_F(WritePrivateFileTest, OnlyTheUserCanReadTheFileWhateverTheMask) {
  ASSERT_TRUE(WritePrivateFile(path, R"({"uuid":"secret"})"));
  EXPECT_EQ(testing::ReadText(path), R"({"uuid":"secret"})");
  EXPECT_EQ(ModeOf(path), S_IFREG | 0600);
}

TEST_F(WritePrivateFileTest, ReplacesAnOldFileWithAFreshOne) {
  // Longer than the new text, so remains of it would show if the file were overwritten in place
  // without being emptied.
  std::ofstream(path) << "an older and much longer text";
  chmod(path.c_str(), 0644);
  ASSERT_TRUE(WritePrivateFile(path, "new"));
  EXPECT_EQ(testing::ReadText(path), "new");
  EXPECT_EQ(ModeOf(path), S_IFREG | 0600);
}

TEST_F(WritePrivateFileTest, NeverWritesThroughALinkPlantedAtThePath) {
  const auto victim = scratch / "victim";
  std::ofstream(victim) << "untouched";
  std::filesystem::create_symlink(victim, path);
  ASSERT_TRUE(WritePrivateFile(path, "secret"));
  EXPECT_EQ(testing::ReadText(victim), "untouched");
  // A regular file stands here now: the link itself was removed and a new file made in its place.
  EXPECT_EQ(ModeOf(path), S_IFREG | 0600);
  EXPECT_EQ(testing::ReadText(path), "secret");
}

TEST_F(WritePrivateFileTest, FailsWhereNoFileCanBeMade) {
  EXPECT_FALSE(WritePrivateFile(scratch / "missing" / "secret.json", "secret"));
  EXPECT_FALSE(std::filesystem::exists(scratch / "missing"));
}

TEST(RemoveFileTest, RemovesALinkButNotWhatItPointsTo) {
  ScratchFolder scratch;
  std::ofstream(scratch / "target") << "kept";
  std::filesystem::create_symlink(scratch / "target", scratch / "link");
  EXPECT_TRUE(RemoveFile(scratch / "link"));
  EXPECT_FALSE(PathExists(scratch / "link"));
  EXPECT_EQ(testing::ReadText(scratch / "target"), "kept");
  // The link is already gone, and removing nothing counts as failure.
  EXPECT_FALSE(RemoveFile(scratch / "link"));
}

TEST(PathExistsTest, AnythingAtThePathCounts) {
  ScratchFolder scratch;
  std::ofstream(scratch / "file") << "x";
  std::filesystem::create_directory(scratch / "folder");
  std::filesystem::create_symlink(scratch / "nowhere", scratch / "dangling");
  // A dangling link exists because links are not followed. A path below a plain file and the empty
  // path both fail the lookup and so count as missing.
  const std::vector<std::pair<std::filesystem::path, bool>> cases = {
      {scratch / "file", true},     {scratch / "folder", true},       {scratch / "dangling", true},
      {scratch / "missing", false}, {scratch / "file" / "x", false},  {"", false},
  };
  for (const auto& [path, exists] : cases) EXPECT_EQ(PathExists(path), exists) << path;
}

}  // namespace
}  // namespace morvane::host::platform
