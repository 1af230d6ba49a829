/*
 * Checks the overload that takes a path, with a scratch folder in place of the system's driver.
 */
#include "host/vpn_plugin/wintun_present.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/platform/testing/scratch_folder.h"

namespace morvane::host {
namespace {

TEST(WintunPresentTest, TrueWhileTheDriverIsThereAndFalseOnceItIsGone) {
  testing::ScratchFolder scratch;
  const auto driver = scratch / "tun";
  // The temporary stream closes at the end of the statement, leaving an empty file.
  std::ofstream(driver) << "";
  EXPECT_TRUE(WintunPresent(driver));
  std::filesystem::remove(driver);
  EXPECT_FALSE(WintunPresent(driver));
}

TEST(WintunPresentTest, AFolderOrALinkCountsAsPresent) {
  testing::ScratchFolder scratch;
  std::filesystem::create_directory(scratch / "folder");
  // The link's target does not exist, so a check that followed links would answer false.
  std::filesystem::create_symlink(scratch / "nowhere", scratch / "link");
  EXPECT_TRUE(WintunPresent(scratch / "folder"));
  EXPECT_TRUE(WintunPresent(scratch / "link"));
  EXPECT_FALSE(WintunPresent(scratch / "folder" / "missing" / "tun"));
}

}  // namespace
}  // namespace morvane::host
