#pragma once

#include "toolkit/ui/platform/platform_settings.h"

namespace toolkit::ui {

// Preferences set by hand: for tests, and wherever no reader exists. Ready
// from the start.
class FixedPlatformSettings : public PlatformSettings {
  Q_OBJECT

 public:
  explicit FixedPlatformSettings(const PlatformPreferences& preferences = {}, QObject* parent = nullptr);

  // Stands for the user changing a setting: emits changed() when it differs.
  void set(const PlatformPreferences& preferences);
};

}  // namespace toolkit::ui
