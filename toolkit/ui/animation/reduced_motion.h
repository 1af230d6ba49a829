#pragma once

#include <QObject>

namespace toolkit::ui {

// The process-wide switch for reduced motion (the user's request to turn
// animations off). Under it every AnimationController jumps to its end value
// and spinners draw a still frame: a control whose drawing loops checks
// enabled() when it paints and listens to changed() to stop or start its loop.
// The app sets it from what the platform reports.
class ReducedMotion final : public QObject {
  Q_OBJECT

 public:
  static ReducedMotion& instance();
  static bool enabled() { return instance().enabled_; }
  static void setEnabled(bool enabled);

 signals:
  void changed(bool enabled);

 private:
  ReducedMotion() = default;
  bool enabled_ = false;
};

}  // namespace toolkit::ui
