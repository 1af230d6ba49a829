/*
 * Shows the page that waits for the user to confirm an e-mail address. Pressing a button changes
 * nothing here directly: one navigates, the other adds an event to the shared AuthBloc, and the
 * result comes back as a state that react() turns into enabled buttons and snack bars. Colours and
 * fonts come from the theme through restyle(), which runs at the start and after each theme
 * change; the background is painted from the theme as well.
 */
#include "app/auth/verify_email_screen.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/auth/sign_in_glyphs.h"
#include "app/components/centred_label.h"
#include "app/components/component_colours.h"
#include "app/components/glyph_badge.h"
#include "app/components/status_snack_bars.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"
#include "toolkit/ui/theme/with_alpha.h"

namespace morvane {

const QColor VerifyEmailScreen::kBusyResendColour = QColor::fromRgb(0x4B5563);

// `auth` is moved into the member, so the body must use `auth_`. The labels and buttons are
// children of the screen, which deletes them; the raw pointers don't own.
VerifyEmailScreen::VerifyEmailScreen(std::shared_ptr<AuthBloc> auth, toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent),
      auth_(std::move(auth)),
      navigation_(router, this),
      heading_(centredLabel(QStringLiteral("Verify your email"), this)),
      explanation_(centredLabel(
          QStringLiteral("<p style=\"line-height:160%\">We've sent a verification link to your email address.<br>"
                         "Check your inbox and click the link to activate your account.</p>"),
          this)),
      signIn_(new toolkit::ui::FilledButton(QStringLiteral("I verified — Sign In"), this)),
      resend_(new toolkit::ui::TextButton(QStringLiteral("Resend verification email"), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  // This stretch and the equal one at the end share the spare height, which keeps the content
  // centred vertically.
  column->addStretch(1);
  const QColor accent = component_colours::accent;
  column->addWidget(new GlyphBadge({.glyph = sign_in_glyphs::mail, .glyphSize = 48, .colour = accent,
                                    .circleDiameter = 100, .circleColour = toolkit::ui::withAlpha(accent, 0.12)},
                                   this),
                    0, Qt::AlignHCenter);
  column->addSpacing(28);
  column->addWidget(heading_);
  column->addSpacing(12);
  column->addWidget(explanation_);
  column->addSpacing(36);
  column->addWidget(signIn_);
  column->addSpacing(12);
  column->addWidget(resend_, 0, Qt::AlignHCenter);
  column->addStretch(1);

  resend_->setDisabledColour(kBusyResendColour);
  connect(signIn_, &QAbstractButton::clicked, this, [this] { navigation_.go(QStringLiteral("/login")); });
  // Only asks for the mail. Whether it went is learned from the state that follows, in react().
  connect(resend_, &QAbstractButton::clicked, this, [this] { auth_->add(ResendVerificationRequested{}); });
  // Owned by the screen as its child. The direct call after it gives the labels and buttons their
  // first style.
  new toolkit::ui::ThemeFollower(this, [this] { restyle(); });
  restyle();
  // Comes last, when everything react() touches has been built. The subscription is the last
  // member and so is destroyed first, before the bloc's pointer.
  authChanges_ = auth_->listen([this](const AuthState& state) { react(state); });
}

// Both buttons are off while the bloc is loading, so a second press can't ask for another mail
// meanwhile. Any other state turns them on again, errors included, which lets the user retry.
void VerifyEmailScreen::react(const AuthState& state) {
  const bool loading = std::holds_alternative<AuthLoading>(state);
  signIn_->setEnabled(!loading);
  resend_->setEnabled(!loading);
  if (std::holds_alternative<VerificationEmailSent>(state)) {
    showConfirmationSnackBar(this, QStringLiteral("Verification email sent — check your inbox"));
  } else if (const auto* error = std::get_if<AuthError>(&state)) {
    showErrorSnackBar(this, error->message);
  }
}

// The text styles are copied before weight or size is changed, because the theme's own are shared.
void VerifyEmailScreen::restyle() {
  const toolkit::ui::TextRoles& text = toolkit::ui::themeOf(this).text;
  const AppColors colours = AppColors::of(this);
  toolkit::ui::TextStyle heading = text.headlineSmall;
  heading.weight = 700;
  styleLabel(heading_, heading, colours.textPrimary);
  toolkit::ui::TextStyle body = text.bodyMedium;
  body.size = 14;
  styleLabel(explanation_, body, colours.textMuted);
  toolkit::ui::TextStyle resend = text.labelLarge;
  resend.size = 14;
  resend_->setTextStyle(resend);
  resend_->setColour(colours.textMuted);
  // The background has no stored colour; paintEvent looks it up each time, so a repaint is enough
  // to show the new theme.
  update();
}

void VerifyEmailScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AppColors::of(this).background);
}

}  // namespace morvane

#include "moc_verify_email_screen.cpp"
