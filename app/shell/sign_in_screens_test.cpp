/*
 * Tests the sign-in, sign-up and reset forms one at a time, looking at field errors, snack bars
 * and the exact bodies sent to the test backend. Each test begins on the sign-in page, where SetUp
 * leaves it, and goes on from there by clicks. Field checks give their result at once, while
 * requests end later and are waited for. A rule shared by the forms is that an address is trimmed
 * for the request while the field keeps what was typed.
 */
#include <QLabel>

#include "app/auth/forgot_password_screen.h"
#include "app/auth/login_screen.h"
#include "app/auth/register_screen.h"
#include "app/components/focusable_tap_target.h"
#include "app/components/legal_links_label.h"
#include "app/components/primary_button.h"
#include "app/components/status_snack_bars.h"
#include "app/l10n/app_l10n.h"
#include "app/l10n/app_l10n_lookup.h"
#include "app/shell/app_start_fixture.h"
#include "app/shell/sign_in_test_support.h"
#include "toolkit/ui/controls/text_button.h"

namespace morvane {
namespace {

// The sign-in screens reached as a returning user reaches them: the
// onboarding seen, no session.
class SignInScreensTest : public AppStartFixture {
 protected:
  // The launcher is process-wide, so it is set before the app starts and removed after the test.
  // It records the links instead of opening a browser.
  SignInScreensTest() { toolkit::setUrlLauncher(launcher_); }
  ~SignInScreensTest() override { toolkit::setUrlLauncher(nullptr); }

  void SetUp() override {
    // Has to be stored before start(), which otherwise opens the onboarding.
    seed(prefs::kOnboardingSeenV1, true);
    start();
    arriveAt("/login");
  }

  // Needs the sign-in page to be showing, as its link is clicked. The result can be null, so
  // callers assert it before use.
  RegisterScreen* openSignUp() {
    QTest::mouseClick(&shown<LoginScreen>()->signUpLink(), Qt::LeftButton);
    arriveAt("/register");
    return shown<RegisterScreen>();
  }
  // Waits for the current sign-in request to end.
  void settle(PrimaryButton& button) {
    eventually([&] { return !button.isLoading(); }, "the request ends");
  }
  // Empty means the answer was never written, which the tests tell apart from a stored false.
  std::optional<bool> storedTerms() const {
    return toolkit::waitFor(PreferencesStore::instance())->getBool(prefs::kTermsAccepted);
  }

  std::shared_ptr<RecordingUrlLauncher> launcher_ = std::make_shared<RecordingUrlLauncher>();
};

TEST_F(SignInScreensTest, SignInChecksItsFieldsOnSubmitAndSendsTheTrimmedAddress) {
  LoginScreen* login = shown<LoginScreen>();
  ASSERT_NE(login, nullptr);
  // Nothing is checked while typing.
  typeInto(login->emailField(), QStringLiteral("ada"));
  EXPECT_EQ(login->emailField().errorText(), "");

  struct Case {
    QString email;
    QString password;
    QString emailError;
    QString passwordError;
  };
  // Three blanks count as no address. "abcde" has five characters, one short of the minimum, while
  // "abcdef" has six and gives no error. The last address fails for want of an @ sign.
  const Case cases[] = {
      {QString(), QString(), QStringLiteral("Email is required"), QStringLiteral("Password is required")},
      {QStringLiteral("   "), QStringLiteral("abcde"), QStringLiteral("Email is required"),
       QStringLiteral("Password must be at least 6 characters")},
      {QStringLiteral("ada.example.com"), QStringLiteral("abcdef"), QStringLiteral("Enter a valid email"), QString()},
  };
  for (const Case& c : cases) {
    // Replaces the field's text: the first case is reported as empty although "ada" was typed
    // before it.
    typeInto(login->emailField(), c.email);
    typeInto(login->passwordField(), c.password);
    QTest::mouseClick(&login->signInButton(), Qt::LeftButton);
    EXPECT_EQ(login->emailField().errorText(), c.emailError);
    EXPECT_EQ(login->passwordField().errorText(), c.passwordError);
  }
  // None of the three refused forms reached the backend.
  EXPECT_TRUE(backend_.requestsTo("POST", "/auth/login").empty());

  // Six characters pass here (the password rule is the sign-up's); the
  // backend's refusal shows in red and the form keeps what was typed.
  typeInto(login->emailField(), QStringLiteral("  ada@example.com "));
  // The leading space counts: " wrong" is six characters long, just enough to pass. Unlike the
  // address, a password is sent untrimmed, because a space may be part of it.
  typeInto(login->passwordField(), QStringLiteral(" wrong"));
  QTest::keyClick(login->passwordField().lineEdit(), Qt::Key_Return);
  // Checked before any wait, while the request is still under way.
  EXPECT_TRUE(login->signInButton().isLoading());
  settle(login->signInButton());
  const auto sent = backend_.requestsTo("POST", "/auth/login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"identifier":"ada@example.com","password":" wrong"})");
  ASSERT_NE(shownSnackBar(login), nullptr);
  EXPECT_EQ(shownSnackBar(login)->text, "Invalid email or password.");
  EXPECT_EQ(shownSnackBar(login)->background, kErrorSnackBarColour);
  EXPECT_EQ(shownSnackBar(login)->duration, std::chrono::milliseconds(4000));
  // Trimming applies to the request alone; the field still shows the spaces, so the user can
  // correct the entry and try again.
  EXPECT_EQ(login->emailField().text(), "  ada@example.com ");
  EXPECT_EQ(login->passwordField().text(), " wrong");
  EXPECT_EQ(location(), "/login");
}

// Goes through the checks in order: empty fields, a weak password, then valid fields without the
// terms. The snack bar about the terms appears at the last step, so it never competes with field
// errors.
TEST_F(SignInScreensTest, SignUpAsksForTheTermsOnlyOnceEveryFieldIsValidAndStoresNothingWithout) {
  RegisterScreen* signUp = openSignUp();
  ASSERT_NE(signUp, nullptr);
  QTest::mouseClick(&signUp->createAccountButton(), Qt::LeftButton);
  EXPECT_EQ(signUp->emailField().errorText(), "Email is required");
  EXPECT_EQ(signUp->passwordField().errorText(), "Password is required");
  EXPECT_EQ(signUp->confirmationField().errorText(), "");  // equal to the empty password
  EXPECT_EQ(shownSnackBar(signUp), nullptr);

  typeInto(signUp->emailField(), QStringLiteral("grace@example.com"));
  // Long enough at eight characters, but without an uppercase letter or a number. The confirmation
  // is still empty, so it now differs from the password.
  typeInto(signUp->passwordField(), QStringLiteral("abcdefgh"));
  QTest::mouseClick(&signUp->createAccountButton(), Qt::LeftButton);
  EXPECT_EQ(signUp->passwordField().errorText(),
            "Use 8+ characters with an uppercase letter, a lowercase letter, and a number");
  EXPECT_EQ(signUp->confirmationField().errorText(), "Passwords do not match");
  EXPECT_EQ(shownSnackBar(signUp), nullptr);

  // Exactly eight characters with an uppercase letter, lowercase letters and a number, so it just
  // meets the rule.
  typeInto(signUp->passwordField(), QStringLiteral("Abcdefg1"));
  typeInto(signUp->confirmationField(), QStringLiteral("Abcdefg1"));
  QTest::mouseClick(&signUp->createAccountButton(), Qt::LeftButton);
  ASSERT_NE(shownSnackBar(signUp), nullptr);
  EXPECT_EQ(shownSnackBar(signUp)->text, "Please agree to the Terms of Use to continue");
  EXPECT_EQ(shownSnackBar(signUp)->background, kErrorSnackBarColour);
  // Without agreement not even a false is written, and no request goes out.
  EXPECT_EQ(storedTerms(), std::nullopt);
  EXPECT_TRUE(backend_.requestsTo("POST", "/auth/register").empty());
}

TEST_F(SignInScreensTest, SignUpStoresTheConsentEvenWhenTheRegistrationFailsAndSendsNamesTrimmed) {
  RegisterScreen* signUp = openSignUp();
  ASSERT_NE(signUp, nullptr);
  // A first name of blanks trims to nothing, and the body below then leaves out firstName
  // altogether instead of sending it empty.
  typeInto(signUp->firstNameField(), QStringLiteral("   "));
  typeInto(signUp->lastNameField(), QStringLiteral("  Lovelace "));
  // The backend already has an account with this address, which is what makes the registration
  // fail.
  typeInto(signUp->emailField(), QString::fromLatin1(testbed::TestbedBackend::kEmail));
  typeInto(signUp->passwordField(), QStringLiteral(" Abcdefg1 "));
  typeInto(signUp->confirmationField(), QStringLiteral(" Abcdefg1 "));
  tick(signUp->termsRow());
  tick(signUp->diagnosticsRow());
  EXPECT_TRUE(signUp->shareDiagnostics());
  QTest::mouseClick(&signUp->createAccountButton(), Qt::LeftButton);
  settle(signUp->createAccountButton());

  const auto sent = backend_.requestsTo("POST", "/auth/register");
  ASSERT_EQ(sent.size(), 1u);
  // The last name loses its spaces, while the password keeps them.
  EXPECT_EQ(sent[0].body, R"({"email":"ada@example.com","password":" Abcdefg1 ","lastName":"Lovelace"})");
  ASSERT_NE(shownSnackBar(signUp), nullptr);
  EXPECT_EQ(shownSnackBar(signUp)->text, "An account with this email already exists.");
  // The refusal leaves the user on the form with the entries as typed, spaces included.
  EXPECT_EQ(location(), "/register");
  EXPECT_EQ(signUp->lastNameField().text(), "  Lovelace ");
  const auto stored = toolkit::waitFor(PreferencesStore::instance());
  // Pending is the last of the four writes.
  eventually([&] { return stored->getBool(prefs::kConsentSynced) == false; }, "the consent is stored");
  // These three values were written before the pending flag, so they can be read without another
  // wait.
  EXPECT_EQ(storedTerms(), true);
  // Follows the diagnostics box ticked above.
  EXPECT_EQ(stored->getBool(prefs::kCrashConsent), true);
  EXPECT_EQ(stored->getString(prefs::kConsentVersion), "2026-06");

  // "Sign In" goes back to the sign-in screen.
  QTest::mouseClick(&signUp->signInLink(), Qt::LeftButton);
  arriveAt("/login");
}

TEST_F(SignInScreensTest, TheLegalLinksOpenTheWebSitesPagesAndReadTheSameInEveryLanguage) {
  RegisterScreen* signUp = openSignUp();
  ASSERT_NE(signUp, nullptr);
  auto* legal = signUp->findChild<LegalLinksLabel*>();
  ASSERT_NE(legal, nullptr);
  EXPECT_EQ(legal->accessibleName(), "I agree to the Terms of Use and Privacy Policy.");
  EXPECT_TRUE(legal->focusPolicy() & Qt::TabFocus);  // Tab walks its links
  // Emits the label's signal directly, so the test doesn't depend on where the links are drawn.
  // What it covers is the path from the signal to the launcher.
  emit legal->linkActivated(QString::fromLatin1(LegalLinksLabel::kTermsLink));
  emit legal->linkActivated(QString::fromLatin1(LegalLinksLabel::kPrivacyLink));
  // The pages are expected on the test backend's own host, so the port is read from it at run
  // time.
  const QString site = QStringLiteral("https://127.0.0.1:%1").arg(backend_.port());
  eventually([&] { return launcher_->launched.size() == 2; }, "both pages open");
  EXPECT_EQ(launcher_->launched, (std::vector<QUrl>{QUrl(site + "/legal/terms"), QUrl(site + "/legal/privacy")}));

  // The joining words are English in every language.
  const auto german = lookupAppL10n(QLocale(QLocale::German));
  // Built directly from the German texts, without restarting the app in another language. The
  // ending checked below is the two German link names joined by the English "and".
  LegalLinksLabel inGerman(german->agreeToTermsPrefix(), german->termsOfUse(), german->privacyPolicy());
  EXPECT_TRUE(inGerman.accessibleName().endsWith(german->termsOfUse() + " and " + german->privacyPolicy() + "."))
      << inGerman.accessibleName().toStdString();
}

TEST_F(SignInScreensTest, AResetLinkRequestShowsTheConfirmationWithTheAddress) {
  LoginScreen* login = shown<LoginScreen>();
  ASSERT_NE(login, nullptr);
  QTest::mouseClick(&login->forgotPasswordButton(), Qt::LeftButton);
  arriveAt("/forgot-password");
  ForgotPasswordScreen* reset = shown<ForgotPasswordScreen>();
  ASSERT_NE(reset, nullptr);

  // An empty form is refused in place. It sends nothing, so the first recorded request further
  // down is the one with the address.
  QTest::keyClick(reset->emailField().lineEdit(), Qt::Key_Return);
  EXPECT_EQ(reset->emailField().errorText(), "Email is required");
  typeInto(reset->emailField(), QStringLiteral(" ada@example.com"));
  QTest::keyClick(reset->emailField().lineEdit(), Qt::Key_Return);
  eventually([&] { return reset->resetLinkSent(); }, "the link is sent");
  EXPECT_EQ(backend_.requestsTo("POST", "/auth/forgot-password").at(0).body, R"({"email":"ada@example.com"})");
  EXPECT_TRUE(reset->sentToLabel().isVisible());
  // The confirmation takes the place of the form on the same page, without a change of route.
  EXPECT_FALSE(reset->emailField().isVisible());
  // The two spaces after "to" are intended: the label repeats the address as typed, with its
  // leading space, though the request carried it trimmed.
  EXPECT_EQ(reset->sentToLabel().text(), "We sent a reset link to  ada@example.com");

  QTest::mouseClick(&reset->backToSignInButton(), Qt::LeftButton);
  arriveAt("/login");
  // Going back leaves the sign-in page alone on the stack, with no reset page beneath it.
  EXPECT_EQ(router().navigator().locations(), QStringList{"/login"});
}

}  // namespace
}  // namespace morvane
