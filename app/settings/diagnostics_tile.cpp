/*
 * Shows a consent switch that follows the stored value rather than the tap. Construction starts
 * load, which reads the consent and then reveals the switch; a later change starts store, which
 * writes first and calls showValue only on success. Both run as detached coroutines that may
 * outlast the tile.
 */
#include "app/settings/diagnostics_tile.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/l10n/app_l10n.h"
#include "app/settings/settings_look.h"
#include "app/settings/settings_tiles.h"
#include "app/settings/stored_settings.h"
#include "app/shell/state/spawn_detached.h"

namespace morvane {
namespace {

// `show` captures a raw `this`, so it may run only after the QPointer check that follows the last
// suspension; a tile destroyed meanwhile makes the pointer null.
QCoro::Task<> load(QPointer<DiagnosticsTile> tile, std::function<void(bool)> show) {
  bool consent = false;
  try {
    consent = co_await readCrashConsent();
  } catch (const PreferencesError&) {
    // Unreadable counts as not given, as an absent value does.
  }
  if (tile) show(consent);
}

QCoro::Task<> store(QPointer<DiagnosticsTile> tile, bool value, CrashConsentSteps steps,
                    std::function<void(bool)> show) {
  try {
    co_await setCrashConsent(value, std::move(steps));
  } catch (const PreferencesError&) {
    // Skipping show leaves value_ at the choice that was in force before the failed store.
    co_return;
  }
  if (tile) show(value);
}

}  // namespace

DiagnosticsTile::DiagnosticsTile(CrashConsentSteps steps, QWidget* parent) : QWidget(parent), steps_(std::move(steps)) {
  const AppL10n& texts = AppL10n::of(this);
  toggle_ = new SettingsToggleTile(settings_glyphs::bug, texts.shareDiagnostics(), texts.shareDiagnosticsDescription(),
                                   value_, [this](bool value) { change(value); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toggle_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The tile itself stays in place, empty, so that loading never shows it
  // before it has a parent.
  toggle_->setVisible(false);
  spawnDetached(load(this, [this](bool consent) {
    loaded_ = true;
    showValue(consent);
    toggle_->setVisible(true);
  }));
}

void DiagnosticsTile::showValue(bool value) {
  value_ = value;
  toggle_->setValue(value_);
}

void DiagnosticsTile::change(bool value) {
  // steps_ is copied, not moved, because the next change needs it again.
  spawnDetached(store(this, value, steps_, [this](bool stored) { showValue(stored); }));
}

}  // namespace morvane

#include "moc_diagnostics_tile.cpp"
