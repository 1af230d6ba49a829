/*
 * Runs the form checks and the event builders on plain texts, with no widget involved. The
 * single-field checks share one table, as they have the same signature; the confirmation takes a
 * second text and has a test of its own. Messages are compared word for word with the English
 * table, so a change of wording there shows up here.
 */
#include "app/auth/sign_in_validators.h"

#include <gtest/gtest.h>

#include "app/l10n/app_l10n.h"
#include "app/l10n/app_l10n_lookup.h"

namespace morvane {
namespace {

// The lookup hands over ownership, so the table lives here for all the tests, which only read it.
const std::unique_ptr<AppL10n> kEnglish = lookupAppL10n(QLocale(QLocale::English));

using Check = std::optional<QString> (*)(const AppL10n&, const QString&);

// One row of the table: `message` is nullopt where the text must pass, and `field` only labels a
// failure.
struct ValidatorCase {
  const char* field;
  Check check;
  QString text;
  std::optional<QString> message;
};

// The order shows where a text breaks two rules: "   " has no "@" either, yet must be called
// missing rather than invalid.
TEST(SignInValidatorsTest, EachFieldsRulesInTheirOrder) {
  const std::optional<QString> passes;
  // The rows sit on the limits. "abcde" is one short of six and "abcdef" just enough; "Abcdef1"
  // has all three kinds of character but only seven in all, and "Abcdefg1" has the eight.
  const ValidatorCase cases[] = {
      {"e-mail", validateEmail, QString(), QStringLiteral("Email is required")},
      {"e-mail", validateEmail, QStringLiteral("   "), QStringLiteral("Email is required")},
      {"e-mail", validateEmail, QStringLiteral("ada.example.com"), QStringLiteral("Enter a valid email")},
      {"e-mail", validateEmail, QStringLiteral("@"), passes},
      {"e-mail", validateEmail, QStringLiteral("  ada@example.com  "), passes},
      {"sign-in password", validateSignInPassword, QString(), QStringLiteral("Password is required")},
      {"sign-in password", validateSignInPassword, QStringLiteral("abcde"),
       QStringLiteral("Password must be at least 6 characters")},
      {"sign-in password", validateSignInPassword, QStringLiteral("abcdef"), passes},
      {"sign-in password", validateSignInPassword, QStringLiteral("      "), passes},
      {"new password", validateNewPassword, QString(), QStringLiteral("Password is required")},
      {"new password", validateNewPassword, QStringLiteral("abcdefgh"),
       QStringLiteral("Use 8+ characters with an uppercase letter, a lowercase letter, and a number")},
      {"new password", validateNewPassword, QStringLiteral("Abcdefg1"), passes},
      {"new password", validateNewPassword, QStringLiteral("Abcdef1"),
       QStringLiteral("Use 8+ characters with an uppercase letter, a lowercase letter, and a number")},
  };
  for (const ValidatorCase& c : cases) {
    EXPECT_EQ(c.check(*kEnglish, c.text), c.message) << c.field << ": \"" << c.text.toStdString() << "\"";
  }
}

// The comparison is exact, so one trailing space is a mismatch. An empty confirmation has no
// "required" message of its own and is a mismatch as well.
TEST(SignInValidatorsTest, TheConfirmationMustEqualThePasswordEvenWhenEmpty) {
  const QString password = QStringLiteral("Abcdefg1");
  EXPECT_EQ(validateConfirmation(*kEnglish, QString(), password), QStringLiteral("Passwords do not match"));
  EXPECT_EQ(validateConfirmation(*kEnglish, QStringLiteral("Abcdefg1 "), password),
            QStringLiteral("Passwords do not match"));
  EXPECT_EQ(validateConfirmation(*kEnglish, password, password), std::nullopt);
}

// The tab after the address goes like a space does, while the spaces around and inside the
// passwords stay. The blank last name becomes nullopt, not an empty text.
TEST(SignInValidatorsTest, RequestsTrimTheAddressAndNamesButNeverThePassword) {
  EXPECT_EQ(loginRequest(QStringLiteral(" ada@example.com\t"), QStringLiteral(" pass word ")),
            (LoginRequested{QStringLiteral("ada@example.com"), QStringLiteral(" pass word ")}));
  EXPECT_EQ(registerRequest(QStringLiteral(" grace@example.com "), QStringLiteral(" Cobol-1959 "),
                            QStringLiteral("  Grace "), QStringLiteral("   ")),
            (RegisterRequested{QStringLiteral("grace@example.com"), QStringLiteral(" Cobol-1959 "),
                               QStringLiteral("Grace"), std::nullopt}));
  EXPECT_EQ(forgotPasswordRequest(QStringLiteral(" ada@example.com ")),
            ForgotPasswordRequested{QStringLiteral("ada@example.com")});
}

}  // namespace
}  // namespace morvane
