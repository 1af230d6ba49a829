/*
 * Builds the privacy page once and refills it from three inputs: the connection's state, the
 * kill-switch preference and the blocked-ads total. The constructor lays out the widgets, then
 * subscribes to the connection and starts the two reads. Whichever input arrives, the result goes
 * through showState, which works out the checks, derives score, band and colour from them and
 * hands these to the widgets. The inputs may arrive in any order, since each redraw uses the
 * latest stored values of the others.
 */
#include "app/privacy/privacy_status_screen.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/auth/sign_in_layout.h"
#include "app/connection/home/home_text.h"
#include "app/l10n/current_app_l10n.h"
#include "app/privacy/ads_blocked_counter.h"
#include "app/privacy/privacy_blocked_card.h"
#include "app/privacy/privacy_check_row.h"
#include "app/privacy/privacy_score_gauge.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/navigation/router.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr int kScreenGap = 12;
constexpr double kBandSize = 16;

}  // namespace

PrivacyStatusScreen::PrivacyStatusScreen(std::shared_ptr<ConnectionBloc> connection, toolkit::ui::Router& router,
                                         FeatureFlagReader isFeatureEnabled, QWidget* parent)
    : QWidget(parent), connection_(std::move(connection)), isFeatureEnabled_(std::move(isFeatureEnabled)) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  // The back button's handler holds the router weakly, so a click after the router is gone does
  // nothing.
  QPointer<toolkit::ui::Router> back(&router);
  QVBoxLayout* column = scrollingColumn(this);
  column->setContentsMargins(16, 0, 16, 24);
  column->addWidget(backBar(this, [back] {
    if (back) back->pop();
  }, &AppL10n::privacyDashboard));
  column->addSpacing(16);

  gauge_ = new PrivacyScoreGauge(this);
  column->addWidget(gauge_, 0, Qt::AlignHCenter);
  column->addSpacing(kScreenGap);
  band_ = toolkit::ui::plainLabel({}, this);
  band_->setAlignment(Qt::AlignCenter);
  band_->setFont(homeFont(this, toolkit::ui::fonts::inter, kBandSize, 700));
  column->addWidget(band_);
  column->addSpacing(20);
  blockedCard_ = new PrivacyBlockedCard(this);
  column->addWidget(blockedCard_);
  column->addSpacing(kScreenGap);
  // A reference to the pointer, so that the array itself is filled and showState finds its rows
  // there.
  for (PrivacyCheckRow*& row : rows_) {
    row = new PrivacyCheckRow({}, this);
    column->addWidget(row);
    column->addSpacing(kScreenGap / 2 + 2);
  }
  column->addStretch(1);

  // From here on showState may run, and it uses the gauge, band, card and rows without null
  // checks, so they must all exist by now.
  showAppTexts(this, [this](const AppL10n& texts) {
    setAccessibleName(texts.privacyDashboard());
    showState(connection_->state());
  });
  // The listener captures `this` bare and must not run once the page is gone. The subscription is
  // the last member declared, so it is the first destroyed.
  subscription_ = connection_->listen([this](const VpnState& state) { showState(state); });
  spawnDetached(readKillSwitch());
  spawnDetached(readBlockedTotal());
}

void PrivacyStatusScreen::showState(const VpnState& state) {
  const bool adBlocking = isFeatureEnabled_("adBlocking");
  const std::vector<PrivacyCheck> checks =
      privacyChecks(AppL10n::of(this), {isPrivacyConnected(state), killSwitch_, adBlocking});
  const int score = privacyScore(checks);
  const PrivacyBand band = privacyBand(score);
  const QColor colour = privacyBandColour(band);
  gauge_->setScore(score, colour);
  band_->setText(privacyBandText(AppL10n::of(this), band));
  // Changes only the text role and keeps the rest of the label's palette.
  QPalette palette = band_->palette();
  palette.setColor(QPalette::WindowText, colour);
  band_->setPalette(palette);
  blockedCard_->setTotal(blockedTotal_);
  blockedCard_->setVisible(adBlocking);
  // Rows and checks are paired by position, so privacyChecks must return at least as many checks
  // as there are rows, in the order they are to be shown.
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setCheck(checks[i]);
}

// Each read lands only while the page is still there; a failed one keeps
// the initial value.
QCoro::Task<> PrivacyStatusScreen::readKillSwitch() {
  QPointer<PrivacyStatusScreen> self(this);
  try {
    const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
    const bool on = store->getBool(prefs::kKillSwitch).value_or(false);
    // The page may have been destroyed during the wait, so this test has to come before any member
    // is touched.
    if (!self) co_return;
    killSwitch_ = on;
    // Asks for the state again, as the connection may have changed while the preference was being
    // read.
    showState(connection_->state());
  } catch (const PreferencesError&) {
  }
}

QCoro::Task<> PrivacyStatusScreen::readBlockedTotal() {
  QPointer<PrivacyStatusScreen> self(this);
  try {
    const qint64 total = co_await loadAdsBlockedTotal();
    if (!self) co_return;
    blockedTotal_ = total;
    showState(connection_->state());
  } catch (const PreferencesError&) {
  }
}

void PrivacyStatusScreen::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), AppColors::of(this).background);
}

}  // namespace morvane

#include "moc_privacy_status_screen.cpp"
