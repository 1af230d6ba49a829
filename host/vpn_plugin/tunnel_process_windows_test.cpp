#include "host/vpn_plugin/tunnel_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "host/platform/elevation.h"
#include "host/platform/files.h"
#include "host/platform/testing/file_facts.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/platform/windows/testing/test_programs.h"
#include "host/vpn_plugin/wintun_present.h"

namespace morvane::host {
namespace {

using namespace std::chrono_literals;

using testing::ReadText;

// A stand-in core started through the shell's "runas", with a launch check
// long enough for any start: a core that ends at once is seen to end.
class WindowsTunnelProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(platform::testing::TestChildPath(), Core());
    // ConfigFile dereferences this folder unchecked. A fatal failure here keeps the test body from
    // running without it.
    ASSERT_TRUE(platform::UserTempFolder());
  }

  std::filesystem::path Core() const { return scratch_ / "nimbrel.exe"; }
  static std::filesystem::path ConfigFile() { return *platform::UserTempFolder() / "morvane_nimbrel.json"; }

  // Must stay ahead of tunnel_, whose initializer calls Core() and so reads this folder.
  // Destruction runs the other way round, so the tunnel goes before the folder that holds its
  // program.
  testing::ScratchFolder scratch_;
  TunnelProcess tunnel_{Core(), platform::SystemElevation(), CoreWaits{.launchCheck = 60s}};
};

TEST_F(WindowsTunnelProcessTest, ACoreThatEndsAtOnceLeavesNoConfiguration) {
  EXPECT_EQ(tunnel_.Launch("not runnable"), LaunchResult::ExitedImmediately);
  EXPECT_FALSE(tunnel_.IsAlive());
  EXPECT_FALSE(platform::PathExists(ConfigFile()));
}

TEST_F(WindowsTunnelProcessTest, ARunningCoreReadsItsFileUntilItIsStopped) {
  // A core that stays gives no early end to notice, so a launch check of 500ms replaces the
  // fixture's 60s.
  TunnelProcess tunnel(Core(), platform::SystemElevation(), CoreWaits{.launchCheck = 500ms});
  ASSERT_EQ(tunnel.Launch("stay"), LaunchResult::Started);
  EXPECT_TRUE(tunnel.IsAlive());
  EXPECT_EQ(ReadText(ConfigFile()), "stay");
  tunnel.Stop();
  EXPECT_FALSE(tunnel.IsAlive());
  EXPECT_FALSE(platform::PathExists(ConfigFile()));
  // A second stop, with no core left, must do no harm.
  tunnel.Stop();
}

TEST_F(WindowsTunnelProcessTest, WhileTheCoreRunsNobodyCanChangeReplaceOrDeleteItsFile) {
  TunnelProcess tunnel(Core(), platform::SystemElevation(), CoreWaits{.launchCheck = 500ms});
  ASSERT_EQ(tunnel.Launch("stay"), LaunchResult::Started);
  const std::wstring path = ConfigFile().wstring();
  // Sharing everything on this side means that a refusal can only come from the sharing mode of a
  // handle that is already open.
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // Writing and appending fail where the open handle does not share writing, DELETE where it does
  // not share deletion.
  for (const DWORD access : {DWORD{GENERIC_WRITE}, DWORD{DELETE}, DWORD{FILE_APPEND_DATA}}) {
    const HANDLE other = CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(other, INVALID_HANDLE_VALUE) << access;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << access;
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
  }
  EXPECT_FALSE(DeleteFileW(path.c_str()));
  const std::filesystem::path moved = scratch_ / "moved.json";
  EXPECT_FALSE(MoveFileExW(path.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING));
  const std::filesystem::path planted = scratch_ / "planted.json";
  std::ofstream(planted) << "planted";
  // Replacing the file by a rename would get round a lock on its contents alone, so this way is
  // tried too.
  EXPECT_FALSE(MoveFileExW(planted.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
  // Reading it, as the core does, still works.
  EXPECT_EQ(ReadText(ConfigFile()), "stay");

  tunnel.Stop();
  EXPECT_FALSE(platform::PathExists(ConfigFile()));
}

TEST_F(WindowsTunnelProcessTest, AMissingCoreIsAFailedLaunch) {
  TunnelProcess missing(scratch_ / "missing" / "nimbrel.exe", platform::SystemElevation());
  EXPECT_EQ(missing.Launch("stay"), LaunchResult::Failed);
  EXPECT_FALSE(platform::PathExists(ConfigFile()));
}

TEST(WindowsWintunTest, TheLibraryCountsOnlyNextToTheProgram) {
  const std::filesystem::path library = platform::testing::TestProgram("wintun.dll");
  // A file left by an interrupted run would spoil the first check; remove does nothing when there
  // is none.
  std::filesystem::remove(library);
  EXPECT_FALSE(WintunPresent());
  std::ofstream(library) << "stand-in";
  EXPECT_TRUE(WintunPresent());
  std::filesystem::remove(library);
  EXPECT_FALSE(WintunPresent());
}

}  // namespace
}  // namespace morvane::host
