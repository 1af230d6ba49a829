/*
 * Checks the conversion byte for byte over a table of texts, covering each UTF-8 length and the
 * ways a surrogate can lack its partner.
 */
#include "host/vpn_plugin/config_rewrite/utf16_to_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane::host {
namespace {

struct Utf16Case {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  std::u16string text;
  std::string utf8;
};

class Utf16ToUtf8Test : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8Test, EncodesEveryUnit) { EXPECT_EQ(Utf16ToUtf8(GetParam().text), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16ToUtf8Test,
    testing::Values(Utf16Case{"empty", u"", ""}, Utf16Case{"ascii", u"MorvaneVPN", "MorvaneVPN"},
                    Utf16Case{"two_bytes", u"Zo\u00EB", "Zo\xC3\xAB"},
                    Utf16Case{"three_bytes", u"\u20AC\uFFFF", "\xE2\x82\xAC\xEF\xBF\xBF"},
                    Utf16Case{"surrogate_pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                    Utf16Case{"highest_code_point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                    Utf16Case{"lone_high_surrogate", std::u16string{u'a', char16_t{0xD800}, u'b'},
                              "a\xEF\xBF\xBD" "b"},
                    Utf16Case{"lone_low_surrogate", std::u16string{char16_t{0xDC00}}, "\xEF\xBF\xBD"},
                    Utf16Case{"high_surrogate_at_end", std::u16string{u'a', char16_t{0xDBFF}},
                              "a\xEF\xBF\xBD"},
                    Utf16Case{"swapped_pair", std::u16string{char16_t{0xDC00}, char16_t{0xD800}},
                              "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<Utf16Case>& info) { return info.param.name; });

}  // namespace
}  // namespace morvane::host
