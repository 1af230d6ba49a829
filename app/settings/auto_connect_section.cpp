/*
 * Shows the auto-connect switches and carries each change to the store and the host. The
 * constructor leaves the layout empty and starts a detached load, whose result builds the rows the
 * gates allow. From then on choice_ is the state the tiles are drawn from: a toggle updates it
 * first, then the tiles, then starts the background work. That work can outlive the widget, so it
 * holds the section through a QPointer and shares ownership of the VPN service.
 */
#include "app/settings/auto_connect_section.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/connection/vpn_platform_service.h"
#include "app/connection/vpn_unavailable_exception.h"
#include "app/l10n/app_l10n.h"
#include "app/settings/battery_optimization_dialog.h"
#include "app/settings/preferences_store.h"
#include "app/settings/settings_card.h"
#include "app/settings/settings_look.h"
#include "app/settings/settings_tiles.h"
#include "app/shell/state/spawn_detached.h"
#include "toolkit/ui/controls/list_row.h"

namespace morvane {
namespace {

constexpr double kOpenOutsideSize = 18;

// The show callback captures the raw section, so it may be called only after the QPointer check
// that follows the await.
QCoro::Task<> load(QPointer<AutoConnectSection> section, std::function<void(AutoConnectChoice)> show) {
  AutoConnectChoice choice;
  try {
    choice = co_await readAutoConnectChoice();
  } catch (const PreferencesError&) {
    // Unreadable counts as nothing stored: every switch off.
  }
  if (section) show(choice);
}

// Both arguments are copied into the coroutine frame: the service stays alive while
// saveAutoConnectSettings uses its reference, and later toggles do not alter the choice being
// saved.
QCoro::Task<> save(AutoConnectChoice choice, std::shared_ptr<VpnPlatformService> vpn) {
  co_await saveAutoConnectSettings(choice, *vpn);
}

// A section that is already gone counts as a refusal, since the dialog needs it as its anchor.
QCoro::Task<bool> askToKeepRunning(QPointer<AutoConnectSection> section) {
  if (!section) co_return false;
  co_return co_await showBatteryOptimizationDialog(section);
}

QCoro::Task<> keepRunningInBackground(QPointer<AutoConnectSection> section, std::shared_ptr<VpnPlatformService> vpn) {
  // Made outside the co_await: GCC 12 mishandles the captures of a lambda
  // made inside one.
  BackgroundPermissionPrompt ask = [section]() { return askToKeepRunning(section); };
  // The QPointer turns null when the section is destroyed, which ends the sequence before the user
  // is asked.
  std::function<bool()> stillShown = [section] { return !section.isNull(); };
  auto ensured = ensureBatteryOptimizationOff(*vpn, std::move(ask), std::move(stillShown));
  co_await std::move(ensured);
}

QCoro::Task<> openSettings(std::shared_ptr<VpnPlatformService> vpn) {
  try {
    co_await vpn->openVpnSettings();
  } catch (const VpnUnavailableException&) {
  }
}

}  // namespace

AutoConnectSection::AutoConnectSection(SettingsGates gates, std::shared_ptr<VpnPlatformService> vpn, QWidget* parent)
    : QWidget(parent), gates_(gates), vpn_(std::move(vpn)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  spawnDetached(load(this, [this](AutoConnectChoice choice) { showLoaded(choice); }));
}

// Appends rows on every call, so it must run just once; the load started by the constructor is its
// one caller.
void AutoConnectSection::showLoaded(AutoConnectChoice choice) {
  choice_ = choice;
  loaded_ = true;
  const AppL10n& texts = AppL10n::of(this);
  // The cast relies on the constructor having installed a QVBoxLayout.
  auto* column = static_cast<QVBoxLayout*>(layout());
  // The member pointer ties a tile to its switch: with &AutoConnectChoice::wifi the tile starts
  // from choice_.wifi and reports back through change with the same field. The inner callback
  // captures by value because it outlives this function.
  const auto addToggle = [&](toolkit::ui::Glyph glyph, const QString& title, const QString& subtitle,
                             bool AutoConnectChoice::*field) {
    auto* tile = new SettingsToggleTile(glyph, title, subtitle, choice_.*field,
                                        [this, field](bool value) { change(field, value); });
    column->addWidget(tile);
    return tile;
  };
  if (gates_.reconnectOnRestart) {
    boot_ = addToggle(settings_glyphs::restart, texts.reconnectOnRestart(), texts.reconnectOnRestartDescription(),
                      &AutoConnectChoice::boot);
  }
  if (gates_.networkSwitches) {
    wifi_ = addToggle(settings_glyphs::wifi, texts.autoConnectWifi(), texts.autoConnectWifiDescription(),
                      &AutoConnectChoice::wifi);
    mobile_ = addToggle(settings_glyphs::cellularBars, texts.autoConnectMobile(),
                        texts.autoConnectMobileDescription(), &AutoConnectChoice::mobile);
  }
  if (gates_.alwaysOnVpn) {
    alwaysOn_ = new toolkit::ui::ListRow(texts.alwaysOnVpn(), this);
    alwaysOn_->setLeadingGlyph(settings_glyphs::shieldOutline);
    alwaysOn_->setSubtitle(QStringLiteral("Stay protected in the background — even when the app is closed"));
    alwaysOn_->setTrailing(new GlyphMark(settings_glyphs::openOutside, kOpenOutsideSize));
    followAppColours(alwaysOn_);
    connect(alwaysOn_, &QAbstractButton::clicked, this, &AutoConnectSection::openVpnSettings);
    column->addWidget(alwaysOn_);
  }
}

void AutoConnectSection::change(bool AutoConnectChoice::*field, bool value) {
  // Updated before anything is started, so the save below copies the new value together with the
  // other two switches.
  choice_.*field = value;
  for (auto [tile, shown] : {std::pair{boot_, choice_.boot}, {wifi_, choice_.wifi}, {mobile_, choice_.mobile}}) {
    // Tiles the gates left out are null.
    if (tile) tile->setValue(shown);
  }
  spawnDetached(save(choice_, vpn_));
  // Started on its own, without waiting for the save; switching off needs no background
  // permission.
  if (value) spawnDetached(keepRunningInBackground(this, vpn_));
}

void AutoConnectSection::openVpnSettings() { spawnDetached(openSettings(vpn_)); }

}  // namespace morvane

#include "moc_auto_connect_section.cpp"
