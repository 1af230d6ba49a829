#pragma once

#include <QWidget>

#include "app/settings/crash_consent_choice.h"

namespace morvane {

class SettingsToggleTile;

// "Share Diagnostics": hidden until the stored crash consent is read. A
// change moves the switch only once the choice is stored, applied and
// reported (a failed report still moves it; a failed store does not).
class DiagnosticsTile final : public QWidget {
  Q_OBJECT

 public:
  explicit DiagnosticsTile(CrashConsentSteps steps, QWidget* parent = nullptr);

  bool isLoaded() const { return loaded_; }
  bool value() const { return value_; }
  SettingsToggleTile* toggle() const { return toggle_; }

 private:
  void showValue(bool value);
  void change(bool value);

  CrashConsentSteps steps_;
  SettingsToggleTile* toggle_;
  bool value_ = true;
  bool loaded_ = false;
};

}  // namespace morvane
