#pragma once

#include <QObject>

#include "toolkit/ui/platform/platform_preferences.h"

namespace toolkit::ui {

// The source of the user's platform preferences. One reader per platform
// derives from it (Linux: the desktop portal and KDE's settings); tests and
// the app's own tests use FixedPlatformSettings.
class PlatformSettings : public QObject {
  Q_OBJECT

 public:
  const PlatformPreferences& preferences() const { return preferences_; }

  // Whether the first reading of the platform is over (answered, failed or
  // timed out). Until then preferences() holds what was known at once.
  bool isReady() const { return ready_; }

 signals:
  // Emitted whenever any preference changes, with all of them.
  void changed(const PlatformPreferences& preferences);
  // Emitted once, when the first reading is over.
  void ready();

 protected:
  explicit PlatformSettings(QObject* parent = nullptr);

  // Takes new preferences; emits changed() only when they differ.
  void publish(const PlatformPreferences& preferences);
  void markReady();

 private:
  PlatformPreferences preferences_;
  bool ready_ = false;
};

}  // namespace toolkit::ui
