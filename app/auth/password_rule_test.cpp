/*
 * Checks passwordRule() against a table of accepted and rejected passwords.
 */
#include "app/auth/password_rule.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// `why` is printed when a case fails, as the password itself may hold invisible characters.
struct PasswordCase {
  const char16_t* password;
  bool accepted;
  const char* why;
};

// The cases with a line break are long enough and hold all three kinds of character, so only the
// break can reject them. "Abcdef1" and "Abcdefg1" stand on either side of the length limit.
TEST(PasswordRule, AcceptsOnlyEightOrMoreCharactersOfAllThreeKindsOnOneLine) {
  const PasswordCase cases[] = {
      {u"abcdefg1", false, "no upper-case letter"},
      {u"ABCDEFG1", false, "no lower-case letter"},
      {u"Abcdefgh", false, "no digit"},
      {u"Abcdef1", false, "seven characters"},
      {u"Abcdefg1", true, "exactly eight good characters"},
      {u"Correct-Horse-Battery-9", true, "long, with other characters too"},
      {u"Abcd\nefg1", false, "a line break inside"},
      {u"Abcdefg1\n", false, "a final line break"},
      {u"Abcdefg1\r", false, "a final carriage return"},
      {u"Abcd\u2028efg1", false, "a line separator"},
      {u"Abcdefg1\u2029", false, "a paragraph separator"},
      {u"\u00c4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e41", false, "letters outside a-z and A-Z do not count"},
      {u"Abcdefg\u0661", false, "digits outside 0-9 do not count"},
      {u"", false, "empty"},
  };
  for (const PasswordCase& c : cases) {
    // fromUtf16() without a length reads up to the terminating zero.
    EXPECT_EQ(passwordRule(QString::fromUtf16(c.password)), c.accepted) << c.why;
  }
}

}  // namespace
}  // namespace morvane
