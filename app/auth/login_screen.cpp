/*
 * Signs the user in with an e-mail and password and leads on to the rest of the app. The
 * constructor builds the form and subscribes to AuthBloc; submit validates and adds a login
 * request, and react handles the states that follow. Success asks ConnectionBloc to restore the
 * connection before going home, while links push the password reset and registration screens on
 * top of this one.
 */
#include "app/auth/login_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/auth/sign_in_glyphs.h"
#include "app/auth/sign_in_layout.h"
#include "app/auth/sign_in_validators.h"
#include "app/components/app_text_field.h"
#include "app/components/centred_label.h"
#include "app/components/component_colours.h"
#include "app/components/focusable_tap_target.h"
#include "app/components/primary_button.h"
#include "app/components/shield_logo.h"
#include "app/components/status_snack_bars.h"
#include "app/connection/connection_bloc.h"
#include "app/l10n/current_app_l10n.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

LoginScreen::LoginScreen(std::shared_ptr<AuthBloc> auth, std::shared_ptr<ConnectionBloc> connection,
                         toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent),
      auth_(std::move(auth)),
      connection_(std::move(connection)),
      router_(router),
      navigation_(router, this) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* column = scrollingColumn(this);
  // Controls are parented to the widget the column lays out, so they scroll with it.
  QWidget* content = column->parentWidget();

  auto* brand = new QHBoxLayout;
  brand->setSpacing(10);
  brand->addWidget(new ShieldLogo(40, content));
  // The brand name is fixed text, so it is set here and left out of showAppTexts below.
  auto* name = toolkit::ui::plainLabel(QStringLiteral("Morvane VPN"), content);
  name->setObjectName(QStringLiteral("brandName"));
  brand->addWidget(name);
  brand->addStretch(1);
  column->addSpacing(24);
  column->addLayout(brand);
  column->addSpacing(36);
  QLabel* title = titleLabel(QString(), content);
  column->addWidget(title);
  column->addSpacing(8);
  QLabel* subtitle = subtitleLabel(QString(), content);
  column->addWidget(subtitle);
  column->addSpacing(32);

  // Next moves on from this field, while Done in the password field submits.
  email_ = new AppTextField({.hint = QStringLiteral("you@example.com"),
                             .keyboardType = AppTextField::KeyboardType::EmailAddress,
                             .validator = [this](const QString& t) { return validateEmail(AppL10n::of(this), t); },
                             .inputAction = AppTextField::InputAction::Next,
                             .prefixIcon = sign_in_glyphs::envelope},
                            content);
  // The sign-in check is its own function, apart from whatever rules a new password must meet.
  // Like the e-mail check, it fetches the texts when it runs, so the message follows the current
  // language.
  password_ = new AppTextField({.obscure = true,
                                .validator =
                                    [this](const QString& text) {
                                      return validateSignInPassword(AppL10n::of(this), text);
                                    },
                                .inputAction = AppTextField::InputAction::Done,
                                .onSubmitted = [this] { submit(); },
                                .prefixIcon = sign_in_glyphs::padlock},
                               content);
  // submit relies on both fields being registered; one left out would be sent unchecked.
  form_.addField(email_);
  form_.addField(password_);
  column->addWidget(email_);
  column->addSpacing(16);
  column->addWidget(password_);
  column->addSpacing(4);

  forgot_ = new toolkit::ui::TextButton(QString(), content);
  forgot_->setColour(component_colours::accent);
  // Pushed, not replaced, because the reset screen returns by popping the router. The push is a
  // task, so it is detached rather than awaited in the click handler.
  connect(forgot_, &QAbstractButton::clicked, this,
          [this] { spawnDetached(router_.push(QStringLiteral("/forgot-password"))); });
  column->addWidget(forgot_, 0, Qt::AlignRight);
  column->addSpacing(20);

  signIn_ = new PrimaryButton({.onPressed = [this] { submit(); },
                               .icon = sign_in_glyphs::openPadlock},
                              content);
  column->addWidget(signIn_);
  column->addSpacing(28);
  // The prompt and link texts are passed as getters, so the row can look them up itself; what
  // comes back is the link.
  signUp_ = addPromptRow(column, &AppL10n::dontHaveAccount, &AppL10n::signUp,
                         [this] { spawnDetached(router_.push(QStringLiteral("/register"))); });
  column->addStretch(1);
  // The labels and buttons above were created with empty strings or no text at all and are named
  // here, in one place.
  showAppTexts(this, [this, title, subtitle](const AppL10n& texts) {
    title->setText(texts.welcomeBack());
    subtitle->setText(texts.signInToYourAccount());
    email_->setLabel(texts.emailAddress());
    password_->setLabel(texts.password());
    forgot_->setText(texts.forgotPassword());
    signIn_->setText(texts.signIn());
  });

  const auto restyleName = [name] {
    // A copy of the theme's style, so the heavier weight applies to this label alone.
    toolkit::ui::TextStyle style = toolkit::ui::themeOf(name).text.titleLarge;
    style.weight = 700;
    styleLabel(name, style, AppColors::of(name).textPrimary);
  };
  // The follower is given the restyling to repeat; the direct call after it sets the first look.
  new toolkit::ui::ThemeFollower(name, restyleName);
  restyleName();

  // Comes after all controls exist, since react uses signIn_ straight away.
  authChanges_ = auth_->listen([this](const AuthState& state) { react(state); });
}

// Both ways in, the sign-in button and Done in the password field, end here. The bloc gets the
// request only when the form is valid, and the outcome arrives through react.
void LoginScreen::submit() {
  if (!form_.validate()) return;
  auth_->add(loginRequest(email_->text(), password_->text()));
}

void LoginScreen::react(const AuthState& state) {
  // Set from every state, so the spinner ends with the first one that is not AuthLoading, errors
  // included.
  signIn_->setLoading(std::holds_alternative<AuthLoading>(state));
  if (std::holds_alternative<Authenticated>(state)) {
    // The restore is requested first, so it is already with the bloc when the home screen is
    // opened.
    connection_->add(RestoreConnectionRequested{});
    navigation_.go(QStringLiteral("/home"));
  } else if (const auto* error = std::get_if<AuthError>(&state)) {
    // Only the message is shown; the fields are left alone so the user can correct them.
    showErrorSnackBar(this, error->message);
  }
}

void LoginScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AppColors::of(this).background);
}

}  // namespace morvane

#include "moc_login_screen.cpp"
