/*
 * Checks which files yield a machine id and how its text is cut out, using files in a scratch
 * folder instead of the system's own. Each case passes its own list of paths, so the result does
 * not depend on the machine that runs it. The fixture's Write makes a file and returns its path,
 * ready for that list.
 */
#include "host/platform/device_id.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/platform/testing/scratch_folder.h"

namespace morvane::host::platform {
namespace {

using morvane::host::testing::ScratchFolder;

class MachineIdTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = scratch / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  ScratchFolder scratch;
  // Built from `scratch`, so it must stay declared after it.
  std::filesystem::path missing = scratch / "missing";
};

TEST_F(MachineIdTest, TakesTheFirstLineWithoutSurroundingWhiteSpace) {
  const auto file = Write("machine-id", " \t3d1219c7c4c5404aaa1f6d2a48adfda4 \r\nsecond line\n");
  EXPECT_EQ(MachineId({file}), "3d1219c7c4c5404aaa1f6d2a48adfda4");
}

TEST_F(MachineIdTest, TakesALastLineWithoutLineBreak) {
  EXPECT_EQ(MachineId({Write("machine-id", "d41d8cd98f00b204e9800998ecf8427e")}), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(MachineIdTest, FallsBackWhenTheFirstFileHoldsNoId) {
  const auto fallback = Write("fallback", "d41d8cd98f00b204e9800998ecf8427e\n");
  // Only the first line counts: `blank-first-line` is passed over although its second line has
  // text.
  for (const auto& first : {missing, Write("empty", ""), Write("blank", "  \n"), Write("blank-first-line", "\nxyz\n"),
                            Write("first-boot", "uninitialized\n")}) {
    EXPECT_EQ(MachineId({first, fallback}), "d41d8cd98f00b204e9800998ecf8427e") << first;
  }
}

TEST_F(MachineIdTest, NoneWhenNoFileHoldsOne) {
  EXPECT_EQ(MachineId({missing, Write("empty", "")}), std::nullopt);
  EXPECT_EQ(MachineId(std::vector<std::filesystem::path>{}), std::nullopt);
  // A folder exists at this path but has no line to read, so it yields no id.
  EXPECT_EQ(MachineId({scratch.path()}), std::nullopt);
}

}  // namespace
}  // namespace morvane::host::platform
