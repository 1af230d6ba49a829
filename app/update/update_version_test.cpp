/*
 * Checks version parsing and comparison with tables of texts, each naming its own text when it
 * fails.
 */
#include "app/update/update_version.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct ParseCase {
  const char* text;
  VersionNumber expected;
};

TEST(ParseVersionTest, ReadsTheThreeNumbersBeforeAnySuffix) {
  // In "1.-2.3" the "-" starts a suffix, so only "1." is read. The twenty nines overflow to 0
  // without affecting the 1 after them.
  const ParseCase cases[] = {
      {"1.0.1", {1, 0, 1}},     {"2.3", {2, 3, 0}},          {"1.4.0-beta+7", {1, 4, 0}}, {"v2.0.0", {0, 0, 0}},
      {"2", {2, 0, 0}},         {"1.2.3.4", {1, 2, 3}},      {"1.0.2-rc1", {1, 0, 2}},    {"3.1+build.9", {3, 1, 0}},
      {"", {0, 0, 0}},          {"1..5", {1, 0, 5}},         {"1.x.5", {1, 0, 5}},        {"10.20.30", {10, 20, 30}},
      {"1.-2.3", {1, 0, 0}},    {"99999999999999999999.1", {0, 1, 0}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(parseVersion(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(IsNewerVersionTest, TheFirstPieceThatDiffersDecides) {
  // All are compared with 1.0.1: "1.0.1+7" is equal and so not newer, and "v9.0.0" reads as 0.0.0.
  const struct {
    const char* remote;
    bool newer;
  } cases[] = {{"1.0.1", false}, {"1.0.0", false}, {"1.0.2", true},  {"1.1", true},    {"2", true},
               {"0.9.9", false}, {"1.0.2-rc1", true}, {"1.0.1+7", false}, {"v9.0.0", false}, {"1.0.10", true}};
  for (const auto& c : cases) EXPECT_EQ(isNewerVersion(QString::fromUtf8(c.remote), "1.0.1"), c.newer) << c.remote;
}

}  // namespace
}  // namespace morvane
