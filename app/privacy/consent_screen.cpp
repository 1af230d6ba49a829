/*
 * Shows the two consent checkboxes and carries the accepted choice on to storage, the backend and
 * the next page. The checkbox callbacks set two flags, and updateButton derives the button's state
 * from the terms flag and submitting_, so it has to run after either of them changes.
 * acceptConsent starts the detached coroutine accept, which saves first and only then reports,
 * asks for the connection to be restored and navigates.
 */
#include "app/privacy/consent_screen.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/components/centred_label.h"
#include "app/components/component_colours.h"
#include "app/components/glyph_badge.h"
#include "app/components/legal_links_label.h"
#include "app/components/status_snack_bars.h"
#include "app/components/terms_checkbox_row.h"
#include "app/connection/connection_bloc.h"
#include "app/privacy/consent.h"
#include "app/settings/preferences_store.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kPrivacyGlyph{0xf0dc};  // privacy tip

}  // namespace

ConsentScreen::ConsentScreen(std::shared_ptr<ApiClient> api, std::shared_ptr<ConnectionBloc> connection,
                             toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent),
      api_(std::move(api)),
      connection_(std::move(connection)),
      navigation_(router, this),
      heading_(centredLabel(QStringLiteral("Your privacy"), this)),
      explanation_(centredLabel(QStringLiteral("Before you continue, please review and accept our terms. You control "
                                               "what diagnostics you share — and can change it anytime in Settings."),
                                this)),
      terms_(new TermsCheckboxRow(
          false,
          [this](bool value) {
            // This callback must not run before construction ends: updateButton uses continue_,
            // which is initialised after this row.
            agreedToTerms_ = value;
            updateButton();
          },
          new LegalLinksLabel(QStringLiteral("I agree to the "), QStringLiteral("Terms of Use"),
                              QStringLiteral("Privacy Policy")),
          this)),
      diagnostics_(new TermsCheckboxRow(
          false, [this](bool value) { shareDiagnostics_ = value; },
          consentRowLabel(QStringLiteral("Share anonymous crash reports & diagnostics to help improve the app. No "
                                         "personal data is collected. (Optional)")),
          this)),
      continue_(new toolkit::ui::FilledButton(QStringLiteral("Continue"), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  // This stretch and the one before the button share the spare height, which centres the content
  // and keeps the button at the bottom.
  column->addStretch();
  column->addWidget(
      new GlyphBadge({.glyph = kPrivacyGlyph, .glyphSize = 64, .colour = component_colours::accent}, this), 0,
      Qt::AlignHCenter);
  column->addSpacing(20);
  column->addWidget(heading_);
  column->addSpacing(12);
  column->addWidget(explanation_);
  column->addSpacing(28);
  column->addWidget(terms_);
  column->addSpacing(8);
  column->addWidget(diagnostics_);
  column->addStretch();
  column->addWidget(continue_);

  continue_->setAccessibleName(QStringLiteral("Continue"));
  connect(continue_, &QAbstractButton::clicked, this, &ConsentScreen::acceptConsent);
  new toolkit::ui::ThemeFollower(this, [this] { restyle(); });
  // Called by hand as well, so the first look does not depend on when the follower runs its
  // callback.
  restyle();
  // agreedToTerms_ is still false here, so the button starts disabled.
  updateButton();
}

void ConsentScreen::acceptConsent() {
  // The method is public, so the disabled button alone is no guard: a direct call could otherwise
  // save without agreement or start a second submission.
  if (!agreedToTerms_ || submitting_) return;
  setSubmitting(true);
  spawnDetached(accept(this, shareDiagnostics_));
}

// Runs on copies of what it needs: the screen may be gone at any await.
QCoro::Task<> ConsentScreen::accept(QPointer<ConsentScreen> screen, bool shareDiagnostics) {
  // These reads need a living screen, so they come before the first co_await; after it the
  // QPointer must be checked first.
  const std::shared_ptr<ApiClient> api = screen->api_;
  const std::shared_ptr<ConnectionBloc> connection = screen->connection_;
  const PageNavigation navigation = screen->navigation_;
  try {
    co_await saveConsent(shareDiagnostics);
  } catch (const PreferencesError&) {
    if (screen) {
      showErrorSnackBar(screen, QStringLiteral("An unexpected error occurred."));
      // Only a failed save clears submitting_. After a success the button stays busy, so the
      // choice cannot be sent twice before the page changes.
      screen->setSubmitting(false);
    }
    co_return;
  }
  // Detached, so going on does not wait for the network; a failed report leaves the stored flag
  // false for a later sync.
  spawnDetached(syncConsents(api));
  connection->add(RestoreConnectionRequested{});
  if (navigation.isShown()) navigation.go(QStringLiteral("/home"));
}

void ConsentScreen::setSubmitting(bool submitting) {
  submitting_ = submitting;
  updateButton();
}

void ConsentScreen::updateButton() {
  continue_->setBusy(submitting_);
  continue_->setEnabled(agreedToTerms_ && !submitting_);
}

void ConsentScreen::restyle() {
  const toolkit::ui::TextRoles& text = toolkit::ui::themeOf(this).text;
  const AppColors colours = AppColors::of(this);
  toolkit::ui::TextStyle heading = text.headlineSmall;
  // Set on a copy, which leaves the theme's own style unchanged.
  heading.weight = 700;
  styleLabel(heading_, heading, colours.textPrimary);
  styleLabel(explanation_, text.bodyMedium, colours.textSecondary);
  // paintEvent reads the background colour from the theme, so a repaint is what makes a new one
  // visible.
  update();
}

void ConsentScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AppColors::of(this).background);
}

}  // namespace morvane

#include "moc_consent_screen.cpp"
