/*
 * Runs manifest texts through readUpdateManifest and checks which become an offer and what that
 * offer holds. The cases cover tidying of the members, absent optional members, a long list of
 * refusals and a version with a suffix.
 */
#include "app/update/update_info.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The running version is fixed at 1.0.1, so 1.0.2 and 2 count as newer while 1.0.1 and 1.0.0 do
// not.
std::optional<UpdateInfo> read(const char* body) { return readUpdateManifest(QByteArray(body), "1.0.1"); }

TEST(UpdateManifestTest, ANewerVersionIsOfferedTrimmedWithTheDigestInLowerCase) {
  // "size" is a member the reader does not look at, and it must not spoil the offer.
  const std::optional<UpdateInfo> info =
      read(R"({"version": " 1.0.2 ", "url": " https://example.com/setup.exe ", "sha256": " ABCdef01 ",
               "notes": "  Fixes.  ", "size": 5})");
  // ASSERT ends the test here, before an empty optional would be dereferenced below.
  ASSERT_TRUE(info);
  EXPECT_EQ(*info, (UpdateInfo{"1.0.2", "https://example.com/setup.exe", QString("abcdef01"), QString("Fixes.")}));
}

TEST(UpdateManifestTest, WithoutDigestOrNotesBothStayAbsent) {
  const std::optional<UpdateInfo> info = read(R"({"version": "2", "url": "https://example.com/s"})");
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->sha256);
  EXPECT_FALSE(info->notes);
}

TEST(UpdateManifestTest, NothingIsOfferedForAnythingElse) {
  const char* const bodies[] = {
      "",
      "not json",
      "[]",
      R"("1.0.2")",
      R"({"url": "https://example.com/s"})",
      R"({"version": "1.0.2"})",
      R"({"version": "1.0.2", "url": "   "})",
      R"({"version": 102, "url": "https://example.com/s"})",
      R"({"version": "1.0.2", "url": ["https://example.com/s"]})",
      R"({"version": "1.0.2", "url": "https://example.com/s", "sha256": 7})",
      R"({"version": "1.0.2", "url": "https://example.com/s", "sha256": null})",
      R"({"version": "1.0.2", "url": "https://example.com/s", "notes": null})",
      R"({"version": "1.0.2", "url": null})",
      R"({"version": "1.0.2", "url": "http://example.com/s"})",
      R"({"version": "1.0.2", "url": "ftp://example.com/s"})",
      R"({"version": "1.0.2", "url": "https:///s"})",
      R"({"version": "1.0.2", "url": "example.com/s"})",
      R"({"version": "1.0.2", "url": "https://example.com/s", "notes": {"en": "x"}})",
      R"({"version": "1.0.1", "url": "https://example.com/s"})",
      R"({"version": "1.0.0", "url": "https://example.com/s"})",
      R"({"version": "1.0.2/../../x", "url": "https://example.com/s"})",
      R"({"version": "1.0.2\\x", "url": "https://example.com/s"})",
      R"({"version": "1.0.2 x", "url": "https://example.com/s"})",
      R"({"version": "1.0.2é", "url": "https://example.com/s"})",
  };
  for (const char* body : bodies) EXPECT_FALSE(read(body)) << body;
}

// The suffix plays no part in the comparison, where this is 1.0.2 against 1.0.1, but it has to
// survive in the text.
TEST(UpdateManifestTest, ASuffixedVersionKeepsItsWholeText) {
  const std::optional<UpdateInfo> info = read(R"({"version": "1.0.2-rc1+b.7", "url": "https://example.com/s"})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->version, "1.0.2-rc1+b.7");
}

}  // namespace
}  // namespace morvane
