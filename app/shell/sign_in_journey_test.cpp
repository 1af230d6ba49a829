/*
 * Walks the app from its start to the home page by clicks and keys, and checks three things along
 * the way: the route, the stored preferences and what the test backend received. The consent links
 * the tests: it is first stored with its synced flag false, then reported to the backend, which
 * turns the flag true. Preferences and sessions have to be seeded before start(), because they
 * decide which page comes first. Work goes on after a page appears, so the tests wait for the
 * connection to go idle before they end.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/auth/login_screen.h"
#include "app/auth/register_screen.h"
#include "app/auth/verify_email_screen.h"
#include "app/components/focusable_tap_target.h"
#include "app/components/primary_button.h"
#include "app/components/status_snack_bars.h"
#include "app/privacy/consent_screen.h"
#include "app/privacy/consent_test_support.h"
#include "app/shell/app_start_fixture.h"
#include "app/shell/sign_in_test_support.h"
#include "toolkit/plugins/push_crash_kit.h"

namespace morvane {
namespace {

using testbed::ConsentRecord;
using Records = std::vector<ConsentRecord>;

// Installs a recording crash kit for the length of a test. The kit is process-wide state, so the
// destructor takes it out again before the next test can see it.
class SignInJourneyTest : public AppStartFixture {
 protected:
  // The member initialiser of crashKit_ has already run when this body starts, although the field
  // is declared last.
  SignInJourneyTest() { toolkit::setPushCrashKit(crashKit_); }
  ~SignInJourneyTest() override { toolkit::setPushCrashKit(nullptr); }

  // The restore begins once home is reached and outlives the page change, so each test ends by
  // waiting here.
  void waitUntilConnectionIdle() {
    const auto connection = serviceLocator().get<ConnectionBloc>();
    eventually([&] { return !connection->isBusy(); }, "the restore ends");
  }
  std::shared_ptr<PreferencesStore> store() const { return toolkit::waitFor(PreferencesStore::instance()); }

  std::shared_ptr<RecordingCrashKit> crashKit_ = std::make_shared<RecordingCrashKit>();
};

TEST_F(SignInJourneyTest, ANewUserSignsUpVerifiesSignsInAndTheNextStartReportsTheConsent) {
  const QString email = QStringLiteral("grace@example.com");
  const QString password = QStringLiteral("Cobol-1959");
  start();
  arriveAt("/onboarding");
  OnboardingScreen* onboarding = shown<OnboardingScreen>();
  ASSERT_NE(onboarding, nullptr);
  // The pager starts at index 0: two clicks lead to pages 1 and 2, and the third, below, leaves
  // the onboarding. Waiting for the pager to stand still keeps a click from landing in the middle
  // of a slide.
  for (int page = 1; page <= 2; ++page) {
    QTest::mouseClick(&onboarding->nextButton(), Qt::LeftButton);
    eventually([&] { return onboarding->currentIndex() == page && !onboarding->pager().isMoving(); }, "next page");
  }
  QTest::mouseClick(&onboarding->nextButton(), Qt::LeftButton);  // "Get started"
  arriveAt("/login");

  LoginScreen* login = shown<LoginScreen>();
  ASSERT_NE(login, nullptr);
  QTest::mouseClick(&login->signUpLink(), Qt::LeftButton);
  arriveAt("/register");
  // Sign-up is pushed over the sign-in page, so both are on the stack.
  EXPECT_EQ(router().navigator().locations(), (QStringList{"/login", "/register"}));

  RegisterScreen* signUp = shown<RegisterScreen>();
  ASSERT_NE(signUp, nullptr);
  typeInto(signUp->firstNameField(), QStringLiteral("Grace"));
  // "next" walks the fields in order.
  QTest::keyClick(signUp->firstNameField().lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(signUp->lastNameField().lineEdit()->hasFocus());
  QTest::keyClicks(signUp->lastNameField().lineEdit(), QStringLiteral("Hopper"));
  typeInto(signUp->emailField(), email);
  typeInto(signUp->passwordField(), password);
  typeInto(signUp->confirmationField(), password);
  tick(signUp->termsRow());
  QTest::keyClick(signUp->confirmationField().lineEdit(), Qt::Key_Return);  // "done" submits
  arriveAt("/verify-email");
  // A successful registration replaces the whole stack, so there is no way back to the filled
  // form.
  EXPECT_EQ(router().navigator().locations(), QStringList{"/verify-email"});
  const auto registered = backend_.requestsTo("POST", "/auth/register");
  ASSERT_EQ(registered.size(), 1u);
  // The body is compared as text, so the order of the keys counts too.
  EXPECT_EQ(registered[0].body,
            R"({"email":"grace@example.com","password":"Cobol-1959","firstName":"Grace","lastName":"Hopper"})");

  VerifyEmailScreen* verify = shown<VerifyEmailScreen>();
  ASSERT_NE(verify, nullptr);
  QTest::mouseClick(&verify->resendButton(), Qt::LeftButton);
  eventually([&] { return shownSnackBar(verify) != nullptr; }, "a snack bar");
  EXPECT_EQ(shownSnackBar(verify)->text, "Verification email sent — check your inbox");
  EXPECT_EQ(shownSnackBar(verify)->background, kConfirmationSnackBarColour);

  // Confirms the address directly in the test backend, in place of following the mailed link.
  backend_.markEmailVerified(email.toStdString());
  QTest::mouseClick(&verify->signInButton(), Qt::LeftButton);
  arriveAt("/login");
  // The earlier sign-in page left the stack when the sign-up succeeded, so the old pointer can't
  // be used and the new page is looked up.
  login = shown<LoginScreen>();
  ASSERT_NE(login, nullptr);
  typeInto(login->emailField(), email);
  QTest::keyClick(login->emailField().lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(login->passwordField().lineEdit()->hasFocus());
  QTest::keyClicks(login->passwordField().lineEdit(), password);
  QTest::keyClick(login->passwordField().lineEdit(), Qt::Key_Return);
  arriveAt("/home");
  eventually([&] { return restoreRequests() == 1; }, "the restore asks the backend");
  waitUntilConnectionIdle();

  // The sign-up stored the acceptance; signing in reports nothing.
  EXPECT_EQ(store()->getBool(prefs::kTermsAccepted), true);
  // False means stored but not yet reported, which differs from a flag that was never written.
  EXPECT_EQ(store()->getBool(prefs::kConsentSynced), false);
  EXPECT_TRUE(backend_.consentsOf(email.toStdString()).empty());

  // The second start finds the saved session and goes straight to home; this time the pending
  // consent is sent.
  start();
  arriveAt("/home");
  eventually([&] { return toolkit::waitFor(PreferencesStore::instance())->getBool(prefs::kConsentSynced) == true; },
             "the consent is reported");
  // Analytics is false because the diagnostics box was never ticked during the sign-up. The order
  // of the records is checked as well.
  EXPECT_EQ(backend_.consentsOf(email.toStdString()), (Records{{"terms_of_service", true, "2026-06"},
                                                               {"privacy_policy", true, "2026-06"},
                                                               {"analytics", false, "2026-06"}}));
  waitUntilConnectionIdle();
}

TEST_F(SignInJourneyTest, AnOlderConsentIsAcceptedAgainOnTheConsentScreenBeforeHome) {
  storeSession();
  seedConsent(QStringLiteral("2025-11"));
  // Seeded as true so that the refusal given on the consent screen can be seen to overwrite it.
  seed(prefs::kCrashConsent, true);
  start();
  arriveAt("/consent");
  ConsentScreen* consent = shown<ConsentScreen>();
  ASSERT_NE(consent, nullptr);

  // Without the terms the button stays off, whatever the diagnostics box says.
  for (int turn = 0; turn < 2; ++turn) {
    tick(consent->diagnosticsRow());
    EXPECT_FALSE(consent->continueButton().isEnabled());
  }
  // Ticks the terms by keyboard, which shows that the box can be used without a mouse.
  consent->termsRow().checkBox()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(consent->termsRow().checkBox(), Qt::Key_Space);
  EXPECT_TRUE(consent->agreedToTerms());
  EXPECT_FALSE(consent->shareDiagnostics());
  ASSERT_TRUE(consent->continueButton().isEnabled());
  // The restore has to wait for the consent, even though a session is already stored.
  EXPECT_EQ(restoreRequests(), 0u);

  QTest::mouseClick(&consent->continueButton(), Qt::LeftButton);
  arriveAt("/home");
  EXPECT_EQ(store()->getString(prefs::kConsentVersion), "2026-06");
  EXPECT_EQ(store()->getBool(prefs::kCrashConsent), false);
  // The last switch is what counts: the crash kit was told of the refusal, and not just the store.
  EXPECT_EQ(crashKit_->collectionSwitches.back(), false);
  eventually([&] { return restoreRequests() == 1; }, "the restore asks the backend");
  eventually([&] { return store()->getBool(prefs::kConsentSynced) == true; }, "the consent is reported");
  EXPECT_EQ(backend_.consentsOf(), (Records{{"terms_of_service", true, "2026-06"},
                                            {"privacy_policy", true, "2026-06"},
                                            {"analytics", false, "2026-06"}}));
  waitUntilConnectionIdle();
}

// No consent is seeded here, so the stored session leads to the consent page rather than home.
TEST_F(SignInJourneyTest, AConsentThatCannotBeStoredIsSaidAndCanBeAcceptedAgain) {
  storeSession();
  start();
  arriveAt("/consent");
  ConsentScreen* consent = shown<ConsentScreen>();
  ASSERT_NE(consent, nullptr);
  tick(consent->termsRow());

  // A file where the store's folder belongs: nothing can be saved.
  const QString folder = QFileInfo(preferencesFilePath()).absolutePath();
  // With a plain file at the folder's path, the folder can't be created again and the write fails.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  ASSERT_TRUE(writeFileBytes(folder, "in the way"));
  QTest::mouseClick(&consent->continueButton(), Qt::LeftButton);
  // Read straight after the click, before any wait lets the save finish.
  EXPECT_TRUE(consent->isSubmitting());
  EXPECT_TRUE(consent->continueButton().isBusy());
  eventually([&] { return !consent->isSubmitting(); }, "the save ends");
  ASSERT_NE(shownSnackBar(consent), nullptr);
  EXPECT_EQ(shownSnackBar(consent)->text, "An unexpected error occurred.");
  EXPECT_EQ(shownSnackBar(consent)->background, kErrorSnackBarColour);
  EXPECT_TRUE(consent->continueButton().isEnabled());
  EXPECT_EQ(location(), "/consent");
  // A failed save must leave no trace further on: no change of page, no restore and no report.
  EXPECT_EQ(restoreRequests(), 0u);
  EXPECT_TRUE(backend_.requestsTo("POST", "/users/me/consents").empty());

  // Clears the way for a second try on the same page. The terms are still ticked, so one click is
  // enough.
  ASSERT_TRUE(QFile::remove(folder));
  QTest::mouseClick(&consent->continueButton(), Qt::LeftButton);
  arriveAt("/home");
  // Reads the file itself, since a value seen through the store would not prove that it reached
  // the disk.
  eventually([&] { return readFileBytes(preferencesFilePath()).contains("consent_version"); }, "the consent is saved");
  // The report runs on after the screen: the test's secure store must outlive it.
  eventually([&] { return store()->getBool(prefs::kConsentSynced) == true; }, "the consent is reported");
  waitUntilConnectionIdle();
}

}  // namespace
}  // namespace morvane
