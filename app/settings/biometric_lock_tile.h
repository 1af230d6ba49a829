#pragma once

#include <QWidget>

namespace morvane {

class SettingsToggleTile;

// "Biometric Login": shown only once it has found that this device can
// check its user and has read the stored choice. Turning it on asks for
// the unlock first; a cancelled or failed unlock leaves it off and stores
// nothing.
class BiometricLockTile final : public QWidget {
  Q_OBJECT

 public:
  explicit BiometricLockTile(QWidget* parent = nullptr);

  bool isLoaded() const { return loaded_; }
  bool isAvailable() const { return available_; }
  bool isEnabled() const { return enabled_; }
  SettingsToggleTile* toggle() const { return toggle_; }

 private:
  void showLoaded(bool available, bool enabled);
  void showEnabled(bool enabled);
  void change(bool value);

  SettingsToggleTile* toggle_;
  bool available_ = false;
  bool enabled_ = false;
  bool loaded_ = false;
};

}  // namespace morvane
