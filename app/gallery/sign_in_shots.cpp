/*
 * Builds the pictures of the consent, login, registration, password reset and email verification
 * screens. Small factories make each screen over null dependencies or an idle AuthBloc, and a shot
 * then drives the screen's own fields and buttons into the state it needs. addShot() wraps such a
 * function for the registry and sets the language before it runs.
 */
#include "app/gallery/sign_in_shots.h"

#include "app/auth/auth_bloc.h"
#include "app/auth/forgot_password_screen.h"
#include "app/auth/login_screen.h"
#include "app/auth/register_screen.h"
#include "app/auth/verify_email_screen.h"
#include "app/components/app_text_field.h"
#include "app/components/primary_button.h"
#include "app/components/terms_checkbox_row.h"
#include "app/gallery/app_looks.h"
#include "app/privacy/consent_screen.h"
#include "toolkit/ui/controls/check_box.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

// Never asked for anything: it has no repository.
std::shared_ptr<AuthBloc> idleAuth() { return std::make_shared<AuthBloc>(nullptr); }

// `build` is stored and run only when the picture is made, so it must not capture references to
// locals of the registering function.
void addShot(toolkit::ui::ShotRegistry& registry, const char* name, std::function<QWidget*()> build) {
  registry.addShot({QString::fromLatin1(name), kPhoneShot,
                    [build = std::move(build)](const toolkit::ui::ShotContext& context) -> QWidget* {
                      useShotLanguage(context);
                      return build();
                    }});
}

ConsentScreen* consent() { return new ConsentScreen(nullptr, nullptr, shotRouter()); }
// This and the next two factories take a new bloc each time, so nothing carries over from one
// picture to another.
LoginScreen* login() { return new LoginScreen(idleAuth(), nullptr, shotRouter()); }
RegisterScreen* signUp() { return new RegisterScreen(idleAuth(), shotRouter()); }
ForgotPasswordScreen* forgot() { return new ForgotPasswordScreen(idleAuth(), shotRouter()); }

}  // namespace

void registerSignInShots(toolkit::ui::ShotRegistry& registry) {
  addShot(registry, "consent", [] { return consent(); });
  addShot(registry, "consent-accepted", [] {
    ConsentScreen* screen = consent();
    // Ticks the boxes themselves, after the screen is built with its own starting values.
    screen->termsRow().checkBox()->setChecked(true);
    screen->diagnosticsRow().checkBox()->setChecked(true);
    return screen;
  });
  addShot(registry, "login", [] { return login(); });
  addShot(registry, "login-errors", [] {
    LoginScreen* screen = login();
    // An address without an "@" and a password of three characters give the form something to
    // reject; submit() must come after both are set.
    screen->emailField().setText(QStringLiteral("ada.example.com"));
    screen->passwordField().setText(QStringLiteral("abc"));
    screen->submit();
    return screen;
  });
  addShot(registry, "login-loading", [] {
    LoginScreen* screen = login();
    screen->emailField().setText(QStringLiteral("ada@example.com"));
    screen->passwordField().setText(QStringLiteral("Analytical-1843"));
    // Sets the button's look directly. Calling submit() instead would go to a bloc that has no
    // repository.
    screen->signInButton().setLoading(true);
    return screen;
  });
  addShot(registry, "register", [] { return signUp(); });
  addShot(registry, "register-errors", [] {
    RegisterScreen* screen = signUp();
    // The other fields stay blank, so the picture can show errors for empty input as well as for a
    // short password.
    screen->firstNameField().setText(QStringLiteral("Grace"));
    screen->passwordField().setText(QStringLiteral("cobol"));
    screen->submit();
    return screen;
  });
  addShot(registry, "forgot-password", [] { return forgot(); });
  addShot(registry, "forgot-password-loading", [] {
    ForgotPasswordScreen* screen = forgot();
    screen->emailField().setText(QStringLiteral("ada@example.com"));
    // Busy and enabled are set separately here; both calls are needed for a button that spins and
    // is also disabled.
    screen->sendButton().setBusy(true);
    screen->sendButton().setEnabled(false);
    return screen;
  });
  addShot(registry, "forgot-password-sent", [] {
    ForgotPasswordScreen* screen = forgot();
    screen->emailField().setText(QStringLiteral("ada@example.com"));
    // Switches to the confirmation without sending a request; the address is filled in beforehand.
    screen->showResetLinkSent();
    return screen;
  });
  addShot(registry, "verify-email", [] { return new VerifyEmailScreen(idleAuth(), shotRouter()); });
}

}  // namespace morvane
