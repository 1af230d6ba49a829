/*
 * Checks the strict JSON reader and the compact writer with one table of cases for each. The first
 * table looks at whether a text is accepted and not at what the parsed document holds. The second
 * reads a text with ParseStrictJson and compares what WriteCompactJson makes of it byte for byte,
 * so it exercises both functions together. The last test builds its document in code, because the
 * reader would refuse the byte it needs.
 */
#include "host/vpn_plugin/config_rewrite/strict_json.h"

#include <gtest/gtest.h>

#include <string>

#include "host/vpn_plugin/config_rewrite/test_case_name.h"

namespace morvane::host {
namespace {

// Arrays inside arrays with the innermost empty: Nested(2) is "[[]]". The parser counts the
// outermost array as depth 0, so Nested(64) reaches depth 63 and passes, while Nested(65) opens an
// array at depth 64, which equals kMaxJsonNestingDepth and is refused.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct ParseCase {
  std::string name;
  // A std::string with its own length, so a case can hold a NUL byte.
  std::string text;
  bool accepted;
};

class ParseStrictJsonTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseStrictJsonTest, AcceptsOnlyStrictJson) {
  EXPECT_EQ(ParseStrictJson(GetParam().text).has_value(), GetParam().accepted);
}

// The explicit length 7 in nul_after_value matters: built from the bare literal, the string would
// stop at the NUL and be "{}", which is accepted. 1e400 is too large for a double and is refused
// instead of becoming infinity. Among the UTF-8 cases, F4 90 80 80 would be U+110000, one past the
// last code point, and ED A0 80 would be the surrogate U+D800.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseStrictJsonTest,
    testing::Values(
        ParseCase{"object", R"({"a":[1,-2,3.5,true,false,null,"x"]})", true},
        ParseCase{"surrounding_white_space", " \t\r\n{}\n\t\r ", true},
        ParseCase{"scalar_value", "42", true},
        ParseCase{"escaped_surrogate_pair", R"(["\ud83d\ude00"])", true},
        ParseCase{"escaped_nul", R"(["\u0000"])", true},
        ParseCase{"four_byte_utf8", "[\"\xF0\x9F\x98\x80\"]", true},
        ParseCase{"nesting_at_the_limit", Nested(kMaxJsonNestingDepth), true},
        ParseCase{"empty", "", false},
        ParseCase{"only_white_space", " \n", false},
        ParseCase{"line_comment", "{} // note", false},
        ParseCase{"block_comment", "/* note */ {}", false},
        ParseCase{"second_value", "{} {}", false},
        ParseCase{"trailing_garbage", "{}x", false},
        ParseCase{"trailing_comma", "[1,]", false},
        ParseCase{"nul_after_value", std::string("{}\0{\"x\"", 7), false},
        ParseCase{"nul_alone", std::string("\0", 1), false},
        ParseCase{"byte_order_mark", "\xEF\xBB\xBF{}", false},
        ParseCase{"form_feed_white_space", "\f{}", false},
        ParseCase{"single_quotes", "{'a':1}", false},
        ParseCase{"unquoted_key", "{a:1}", false},
        ParseCase{"leading_zero", "[01]", false},
        ParseCase{"leading_plus", "[+1]", false},
        ParseCase{"bare_fraction", "[.5]", false},
        ParseCase{"not_a_number", "[NaN]", false},
        ParseCase{"infinity", "[Infinity]", false},
        ParseCase{"out_of_range_number", "[1e400]", false},
        ParseCase{"raw_control_character", "[\"a\tb\"]", false},
        ParseCase{"invalid_escape", R"(["\x41"])", false},
        ParseCase{"lone_high_surrogate", R"(["\ud800"])", false},
        ParseCase{"lone_low_surrogate", R"(["\udc00"])", false},
        ParseCase{"invalid_utf8_byte", "[\"\xFF\"]", false},
        ParseCase{"truncated_utf8", "[\"\xC3\"]", false},
        ParseCase{"overlong_utf8", "[\"\xC0\x80\"]", false},
        ParseCase{"utf8_surrogate", "[\"\xED\xA0\x80\"]", false},
        ParseCase{"utf8_beyond_unicode", "[\"\xF4\x90\x80\x80\"]", false},
        ParseCase{"non_ascii_outside_string", "[1]\xC2\xA0", false},
        ParseCase{"nesting_beyond_the_limit", Nested(kMaxJsonNestingDepth + 1), false},
        ParseCase{"deep_nesting", Nested(100000), false}),
    CaseName<ParseCase>);

struct WriteCase {
  std::string name;
  std::string text;
  std::string written;
};

class WriteCompactJsonTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteCompactJsonTest, WritesTheOutputForm) {
  const auto document = ParseStrictJson(GetParam().text);
  // Ends the test when a case's own text is refused, as the next line would dereference an empty
  // optional.
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(WriteCompactJson(*document), GetParam().written);
}

// Names sort by byte, so "B" (0x42) comes before "_" (0x5F) and "a" (0x61), and non-ASCII names
// come last. 1E2 is read as a floating point number and written as 100.0. The integer case
// includes both ends of the 64-bit range, which would lose digits if they passed through a double.
INSTANTIATE_TEST_SUITE_P(
    Documents, WriteCompactJsonTest,
    testing::Values(
        WriteCase{"compact", "{ \"a\" : [ 1 , 2 ] ,\n \"b\" : { } }", R"({"a":[1,2],"b":{}})"},
        WriteCase{"members_in_byte_order", R"({"b":1,"a":2,"B":3,"_":4,"aa":5,"":6})",
                  R"({"":6,"B":3,"_":4,"a":2,"aa":5,"b":1})"},
        WriteCase{"non_ascii_names_after_ascii", "{\"\xC3\xA9\":1,\"z\":2,\"\xE2\x82\xAC\":3}",
                  "{\"z\":2,\"\xC3\xA9\":1,\"\xE2\x82\xAC\":3}"},
        WriteCase{"nested_objects_sorted", R"({"z":{"y":1,"x":[{"d":1,"c":2}]}})",
                  R"({"z":{"x":[{"c":2,"d":1}],"y":1}})"},
        WriteCase{"non_ascii_unescaped", R"(["\u00e9\u20ac\ud83d\ude00", "Zoë"])",
                  "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\",\"Zo\xC3\xAB\"]"},
        WriteCase{"required_escapes_only", R"(["\"\\\/\b\f\n\r\t\u0001\u001f\u007f"])",
                  "[\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\\u001f\x7F\"]"},
        WriteCase{"integers_in_decimal",
                  "[0,1500,65535,-1,9223372036854775807,18446744073709551615,-9223372036854775808]",
                  "[0,1500,65535,-1,9223372036854775807,18446744073709551615,-9223372036854775808]"},
        WriteCase{"integer_exponent_stays_a_float", "[1E2,443.0]", "[100.0,443.0]"},
        WriteCase{"literals", "[true,false,null]", "[true,false,null]"}),
    CaseName<WriteCase>);

// The single byte 0xFF is not valid UTF-8 and comes out as the three bytes EF BF BD, which are
// U+FFFD; the text around it is kept.
TEST(WriteCompactJsonTest, WritesInvalidUtf8AsReplacementCharacters) {
  const nlohmann::json document = {{"path", "C:\\Apps\\\xFF.exe"}};
  EXPECT_EQ(WriteCompactJson(document), "{\"path\":\"C:\\\\Apps\\\\\xEF\xBF\xBD.exe\"}");
}

}  // namespace
}  // namespace morvane::host
