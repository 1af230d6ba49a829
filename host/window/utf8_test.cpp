/*
 * Checks the conversion for characters of one to four bytes and the number of replacements that
 * malformed input yields.
 */
#include "host/window/utf8.h"

#include <gtest/gtest.h>

namespace morvane::host {
namespace {

TEST(Utf8ToUtf16Test, ConvertsEveryPlane) {
  EXPECT_EQ(Utf8ToUtf16(""), u"");
  EXPECT_EQ(Utf8ToUtf16("Frankfurt"), u"Frankfurt");
  EXPECT_EQ(Utf8ToUtf16("Z\xc3\xbcrich"), u"Z\u00fcrich");
  EXPECT_EQ(Utf8ToUtf16("\xe6\x9d\xb1\xe4\xba\xac"), u"\u6771\u4eac");
  EXPECT_EQ(Utf8ToUtf16("\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa"), u"\U0001F1E9\U0001F1EA");
  EXPECT_EQ(Utf8ToUtf16("\xf4\x8f\xbf\xbf"), u"\U0010FFFF");
}

TEST(Utf8ToUtf16Test, ReplacesEachBrokenCharacterOnce) {
  struct Case {
    const char* name;
    std::string_view input;
    std::u16string expected;
  };
  // E0 80 AF gives three replacements: 0x80 is below the 0xA0 required after E0, so the lead fails
  // alone, then both other bytes fail as strays. E2 82 is a proper start and counts once. The "b"
  // is a separate literal because a hex escape would otherwise swallow it.
  const Case cases[] = {
      {"stray continuation",
       "a\x80"
       "b",
       u"a\ufffd"
       "b"},
      {"truncated three-byte",
       "a\xe2\x82"
       "b",
       u"a\ufffd"
       "b"},
      {"truncated at the end", "a\xf0\x9f\x98", u"a\ufffd"},
      {"overlong two-byte", "\xc0\xaf", u"\ufffd\ufffd"},
      {"overlong three-byte", "\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},
      {"encoded surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
      {"invalid lead", "\xff", u"\ufffd"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.input), c.expected) << c.name;
}

}  // namespace
}  // namespace morvane::host
