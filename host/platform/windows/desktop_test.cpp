/*
 * Runs against the real system: the local application data folder must be an absolute, existing
 * directory that differs from the configuration folder, and the tunnel driver's path must lie in
 * the running executable's own folder.
 */
#include <gtest/gtest.h>

#include "host/platform/folders.h"
#include "host/platform/tun_driver.h"
#include "host/platform/process.h"

namespace morvane::host::platform {
namespace {

TEST(WindowsFoldersTest, TheLocalApplicationDataFolderIsTheUsersAndExists) {
  const std::optional<std::filesystem::path> folder = LocalAppDataFolder();
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->is_absolute());
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
  EXPECT_NE(folder, UserConfigFolder()) << "local and roaming data are apart";
}

TEST(WindowsTunDriverTest, WintunIsLookedForNextToTheProgram) {
  EXPECT_EQ(TunDriverPath(), ExecutablePath()->parent_path() / "wintun.dll");
}

}  // namespace
}  // namespace morvane::host::platform
