#include "app/settings/biometric_lock_tile.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/auth/biometric_unlock.h"
#include "app/l10n/app_l10n.h"
#include "app/settings/biometric_availability.h"
#include "app/settings/settings_look.h"
#include "app/settings/settings_tiles.h"
#include "app/settings/stored_settings.h"
#include "app/shell/state/spawn_detached.h"

namespace morvane {
namespace {

QCoro::Task<> load(QPointer<BiometricLockTile> tile, std::function<void(bool, bool)> show) {
  const bool available = co_await canUseBiometrics();
  bool enabled = false;
  try {
    enabled = co_await readBiometricEnabled();
  } catch (const PreferencesError&) {
    // Unreadable counts as off, as an absent value does.
  }
  if (tile) show(available, enabled);
}

QCoro::Task<> store(QPointer<BiometricLockTile> tile, bool value, std::function<void(bool)> show) {
  if (value && !co_await unlockWithBiometrics()) co_return;
  bool stored = false;
  try {
    stored = co_await setBiometricEnabled(value);
  } catch (const PreferencesError&) {
  }
  // A choice that did not reach the store is not shown as made.
  if (tile && stored) show(value);
}

}  // namespace

BiometricLockTile::BiometricLockTile(QWidget* parent) : QWidget(parent) {
  const AppL10n& texts = AppL10n::of(this);
  toggle_ = new SettingsToggleTile(settings_glyphs::fingerprint, texts.biometricLogin(),
                                   texts.biometricLoginDescription(), false, [this](bool value) { change(value); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toggle_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The tile itself stays in place, empty, so that loading never shows it
  // before it has a parent.
  toggle_->setVisible(false);
  spawnDetached(load(this, [this](bool available, bool enabled) { showLoaded(available, enabled); }));
}

void BiometricLockTile::showLoaded(bool available, bool enabled) {
  available_ = available;
  enabled_ = enabled;
  loaded_ = true;
  toggle_->setValue(enabled_);
  toggle_->setVisible(available_);
}

void BiometricLockTile::showEnabled(bool enabled) {
  enabled_ = enabled;
  toggle_->setValue(enabled_);
}

void BiometricLockTile::change(bool value) {
  spawnDetached(store(this, value, [this](bool stored) { showEnabled(stored); }));
}

}  // namespace morvane

#include "moc_biometric_lock_tile.cpp"
