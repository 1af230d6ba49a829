/*
 * Checks on a real file system, as root, that the file gets its exact modes, replaces a leftover
 * and goes with its object, and that unfit folders are refused. The fixture gives each test a
 * scratch folder and a path inside it that does not exist yet. The parameterized cases each put
 * something different at that path before the same checks run.
 */
#include "host/core_supervisor/root_only_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "host/platform/testing/scratch_folder.h"

namespace morvane::host::supervisor {
namespace {

constexpr uid_t kNobody = 65534;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class RootOnlyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (geteuid() != 0) GTEST_SKIP() << "needs root: the folder is to be root's alone";
  }
  testing::ScratchFolder scratch;
  std::filesystem::path folder = scratch / "configs";
  std::string error;
};

TEST_F(RootOnlyFileTest, IsMadeInAFolderOfRootsAloneAndGoesWithItsObject) {
  {
    // The folder is still missing here, so Write has to make it; the inner block ends the object's
    // life before the last check.
    const std::optional<RootOnlyFile> file = RootOnlyFile::Write(folder, "nimbrel-1.json", "the configuration", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->path(), folder / "nimbrel-1.json");
    EXPECT_EQ(ReadFile(file->path()), "the configuration");
    struct stat info {};
    ASSERT_EQ(lstat(file->path().c_str(), &info), 0);
    // Comparing the whole st_mode covers the file type and rules out extra permission bits.
    EXPECT_EQ(info.st_mode, S_IFREG | 0600);
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode, S_IFDIR | 0700);
    EXPECT_EQ(info.st_uid, 0u);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "nimbrel-1.json"));
}

TEST_F(RootOnlyFileTest, TakesThePlaceOfWhatAnEarlierRunLeftAtItsName) {
  std::filesystem::create_directory(folder);
  // create_directory's mode depends on the umask; 0700 makes sure the folder itself is accepted.
  chmod(folder.c_str(), 0700);
  const std::filesystem::path victim = scratch / "victim";
  std::ofstream(victim) << "untouched";
  std::filesystem::create_symlink(victim, folder / "nimbrel-2.json");
  const std::optional<RootOnlyFile> file = RootOnlyFile::Write(folder, "nimbrel-2.json", "fresh", error);
  ASSERT_TRUE(file) << error;
  // Had the link been followed, the victim would now hold "fresh".
  EXPECT_EQ(ReadFile(victim), "untouched");
  EXPECT_FALSE(std::filesystem::is_symlink(file->path()));
  EXPECT_EQ(ReadFile(file->path()), "fresh");
}

struct UnfitFolder {
  const char* name;
  std::function<void(const std::filesystem::path& folder, const std::filesystem::path& elsewhere)> make;
  // Lets GoogleTest show a case by its name in its messages.
  friend void PrintTo(const UnfitFolder& value, std::ostream* out) { *out << value.name; }
};

class UnfitFolderTest : public RootOnlyFileTest, public ::testing::WithParamInterface<UnfitFolder> {};

TEST_P(UnfitFolderTest, IsRefusedWithItsReason) {
  const std::filesystem::path elsewhere = scratch / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  // The link's target would pass the owner and mode checks, so only the link itself can cause the
  // refusal.
  chmod(elsewhere.c_str(), 0700);
  GetParam().make(folder, elsewhere);
  EXPECT_FALSE(RootOnlyFile::Write(folder, "nimbrel-3.json", "{}", error));
  EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "nimbrel-3.json"));
  // In the AFile case the parent is a regular file; exists reports that as false and does not
  // throw.
  EXPECT_FALSE(std::filesystem::exists(folder / "nimbrel-3.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnfitFolderTest,
    ::testing::Values(
        UnfitFolder{"ALink", [](const auto& folder, const auto& elsewhere) { std::filesystem::create_directory_symlink(elsewhere, folder); }},
        UnfitFolder{"AnotherOwners",
                    [](const auto& folder, const auto&) {
                      std::filesystem::create_directory(folder);
                      chmod(folder.c_str(), 0700);
                      // The mode is already fit, so the owner alone decides this case.
                      ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
                    }},
        UnfitFolder{"OthersMayWrite",
                    [](const auto& folder, const auto&) {
                      std::filesystem::create_directory(folder);
                      // Root still owns this folder, so the refusal rests on the group and other
                      // write bits; chmod sets them whatever the umask is.
                      chmod(folder.c_str(), 01777);
                    }},
        UnfitFolder{"AFile", [](const auto& folder, const auto&) { std::ofstream(folder) << "not a folder"; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::host::supervisor
