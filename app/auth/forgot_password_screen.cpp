/*
 * Lets a signed-out user ask for a password reset link. Both faces of the screen, form and
 * confirmation, are built up front and stacked in body_; submit validates the form and hands a
 * request to the shared AuthBloc, and the answer comes back through react. That method mirrors
 * loading on the send button, reports errors in a snack bar, or swaps the form for the
 * confirmation.
 */
#include "app/auth/forgot_password_screen.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/auth/sign_in_glyphs.h"
#include "app/auth/sign_in_layout.h"
#include "app/auth/sign_in_validators.h"
#include "app/components/app_text_field.h"
#include "app/components/centred_label.h"
#include "app/components/component_colours.h"
#include "app/components/glyph_badge.h"
#include "app/components/status_snack_bars.h"
#include "app/l10n/current_app_l10n.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/with_alpha.h"

namespace morvane {

ForgotPasswordScreen::ForgotPasswordScreen(std::shared_ptr<AuthBloc> auth, toolkit::ui::Router& router,
                                           QWidget* parent)
    : QWidget(parent), auth_(std::move(auth)), router_(router), body_(new QStackedWidget(this)) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  // Takes a pointer to the text's getter, not a string, so the bar can look the title up in its
  // own AppL10n.
  page->addWidget(backBar(this, [this] { router_.pop(); }, &AppL10n::resetPassword));
  page->addWidget(body_, 1);
  // The order fixes the stack's indexes: the form is 0 and shows first, the confirmation is 1, the
  // number showResetLinkSent selects.
  body_->addWidget(buildForm());
  body_->addWidget(buildConfirmation());
  // Subscribed last because react uses send_ and sentTo_, which are null until the two builders
  // have run. The subscription is also the last member declared, so it is destroyed before the
  // others.
  authChanges_ = auth_->listen([this](const AuthState& state) { react(state); });
}

// Builds the page without a parent; adding it to body_ gives it one. Fills in email_ and send_ on
// the way.
QWidget* ForgotPasswordScreen::buildForm() {
  auto* form = new QWidget;
  auto* page = new QVBoxLayout(form);
  page->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* column = scrollingColumn(form);
  // The widget the column lays out is the parent for everything below, so the controls belong to
  // the scrolled content and not to the form around it.
  QWidget* content = column->parentWidget();
  column->addSpacing(24);
  column->addWidget(new GlyphBadge({.glyph = sign_in_glyphs::lockReset, .glyphSize = 64,
                                    .colour = component_colours::accent},
                                   content),
                    0, Qt::AlignHCenter);
  column->addSpacing(24);
  auto* heading = titleLabel(QString(), content);
  heading->setAlignment(Qt::AlignCenter);
  column->addWidget(heading);
  column->addSpacing(12);
  auto* explanation =
      subtitleLabel(QStringLiteral("Enter your email and we'll send you a link to reset your password."), content);
  explanation->setAlignment(Qt::AlignCenter);
  column->addWidget(explanation);
  column->addSpacing(32);
  // The validator looks the texts up when it runs, so its message is in the language current at
  // that moment. Done on the keyboard leads to the same submit as the button.
  email_ = new AppTextField({.keyboardType = AppTextField::KeyboardType::EmailAddress,
                             .validator = [this](const QString& t) { return validateEmail(AppL10n::of(this), t); },
                             .inputAction = AppTextField::InputAction::Done,
                             .onSubmitted = [this] { submit(); },
                             .prefixIcon = sign_in_glyphs::envelope},
                            content);
  // Only fields added here are checked by form_.validate().
  form_.addField(email_);
  column->addWidget(email_);
  column->addSpacing(24);
  send_ = new toolkit::ui::FilledButton(QString(), content);
  send_->setSpinnerSize(20);
  connect(send_, &QAbstractButton::clicked, this, &ForgotPasswordScreen::submit);
  column->addWidget(send_);
  // Takes up the spare height, so the controls stay at the top.
  column->addStretch(1);
  // Heading, label and button were created blank and get their words here.
  showAppTexts(form, [this, heading](const AppL10n& texts) {
    heading->setText(texts.forgotYourPassword());
    email_->setLabel(texts.emailAddress());
    send_->setText(texts.sendResetLink());
  });
  return form;
}

// Built before any request is made, so the label for the address stays empty until
// showResetLinkSent fills it.
QWidget* ForgotPasswordScreen::buildConfirmation() {
  auto* confirmation = new QWidget;
  auto* column = new QVBoxLayout(confirmation);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  // With the equal stretch at the end, this centres the block vertically.
  column->addStretch(1);
  const QColor green = kConfirmationSnackBarColour;
  column->addWidget(new GlyphBadge({.glyph = sign_in_glyphs::openedMail, .glyphSize = 40, .colour = green,
                                    .circleDiameter = 80, .circleColour = toolkit::ui::withAlpha(green, 0.15)},
                                   confirmation),
                    0, Qt::AlignHCenter);
  column->addSpacing(24);
  auto* heading = titleLabel(QString(), confirmation);
  heading->setAlignment(Qt::AlignCenter);
  column->addWidget(heading);
  column->addSpacing(12);
  sentTo_ = subtitleLabel(QString(), confirmation);
  sentTo_->setAlignment(Qt::AlignCenter);
  column->addWidget(sentTo_);
  column->addSpacing(32);
  back_ = new toolkit::ui::FilledButton(QString(), confirmation);
  connect(back_, &QAbstractButton::clicked, this, [this] { router_.pop(); });
  column->addWidget(back_);
  column->addStretch(1);
  showAppTexts(confirmation, [this, heading](const AppL10n& texts) {
    heading->setText(texts.checkYourEmail());
    back_->setText(texts.backToSignIn());
  });
  return confirmation;
}

// An invalid address stops here and no request is added. Nothing is returned: the result arrives
// later as a state in react.
void ForgotPasswordScreen::submit() {
  if (!form_.validate()) return;
  auth_->add(forgotPasswordRequest(email_->text()));
}

// Busy and enabled are set from every state, so whatever follows AuthLoading, success or failure,
// frees the button again. On AuthError the form stays with its text, ready for another try.
void ForgotPasswordScreen::react(const AuthState& state) {
  const bool loading = std::holds_alternative<AuthLoading>(state);
  send_->setBusy(loading);
  send_->setEnabled(!loading);
  if (std::holds_alternative<PasswordResetEmailSent>(state)) {
    showResetLinkSent();
  } else if (const auto* error = std::get_if<AuthError>(&state)) {
    showErrorSnackBar(this, error->message);
  }
}

// Nothing here switches back to index 0, so the confirmation stays once shown.
void ForgotPasswordScreen::showResetLinkSent() {
  resetLinkSent_ = true;
  sentTo_->setText(QStringLiteral("We sent a reset link to ") + email_->text());
  body_->setCurrentIndex(1);
  // The form that may have held the keyboard focus is now hidden, so focus moves to the one button
  // on the visible page.
  back_->setFocus(Qt::OtherFocusReason);
}

void ForgotPasswordScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AppColors::of(this).background);
}

}  // namespace morvane

#include "moc_forgot_password_screen.cpp"
