#include "host/vpn_plugin/tunnel_process.h"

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
    ASSERT_TRUE(platform::UserTempFolder());
  }

  std::filesystem::path Core() const { return scratch_ / "nimbrel.exe"; }
  static std::filesystem::path ConfigFile() { return *platform::UserTempFolder() / "morvane_nimbrel.json"; }

  testing::ScratchFolder scratch_;
  TunnelProcess tunnel_{Core(), platform::SystemElevation(), CoreWaits{.launchCheck = 60s}};
};

TEST_F(WindowsTunnelProcessTest, ACoreThatEndsAtOnceLeavesNoConfiguration) {
  EXPECT_EQ(tunnel_.Launch("not runnable"), LaunchResult::ExitedImmediately);
  EXPECT_FALSE(tunnel_.IsAlive());
  EXPECT_FALSE(platform::PathExists(ConfigFile()));
}

TEST_F(WindowsTunnelProcessTest, ARunningCoreReadsItsFileUntilItIsStopped) {
  TunnelProcess tunnel(Core(), platform::SystemElevation(), CoreWaits{.launchCheck = 500ms});
  ASSERT_EQ(tunnel.Launch("stay"), LaunchResult::Started);
  EXPECT_TRUE(tunnel.IsAlive());
  EXPECT_EQ(ReadText(ConfigFile()), "stay");
  tunnel.Stop();
  EXPECT_FALSE(tunnel.IsAlive());
  EXPECT_FALSE(platform::PathExists(ConfigFile()));
  tunnel.Stop();
}

TEST_F(WindowsTunnelProcessTest, AMissingCoreIsAFailedLaunch) {
  TunnelProcess missing(scratch_ / "missing" / "nimbrel.exe", platform::SystemElevation());
  EXPECT_EQ(missing.Launch("stay"), LaunchResult::Failed);
  EXPECT_FALSE(platform::PathExists(ConfigFile()));
}

TEST(WindowsWintunTest, TheLibraryCountsOnlyNextToTheProgram) {
  const std::filesystem::path library = platform::testing::TestProgram("wintun.dll");
  std::filesystem::remove(library);
  EXPECT_FALSE(WintunPresent());
  std::ofstream(library) << "stand-in";
  EXPECT_TRUE(WintunPresent());
  std::filesystem::remove(library);
  EXPECT_FALSE(WintunPresent());
}

}  // namespace
}  // namespace morvane::host
