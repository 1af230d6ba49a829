#pragma once

#include <QColor>
#include <QWidget>
#include <chrono>
#include <optional>

#include "toolkit/ui/animation/animation_controller.h"

namespace toolkit::ui {

// What the circular and the linear progress share: a value in 0..1, or none
// for an indeterminate indicator that loops while it is on screen (a still
// frame under reduced motion). Accessible as a progress bar whose value runs
// 0..100; an indeterminate one has the range 0..0 and the busy state.
class ProgressIndicator : public QWidget {
  Q_OBJECT

 public:
  std::optional<double> value() const { return value_; }
  // Clamped to 0..1; none: indeterminate.
  void setValue(std::optional<double> value);
  bool isIndeterminate() const { return !value_.has_value(); }

  // Invalid (the default): the theme's primary colour.
  void setColour(const QColor& colour);
  QColor colour() const { return colour_; }
  // Invalid (the default): the control's own choice from the theme.
  void setTrackColour(const QColor& colour);
  QColor trackColour() const { return trackColour_; }

 protected:
  ProgressIndicator(std::chrono::milliseconds cycle, QWidget* parent);

  // Where the indeterminate cycle stands (0..1), or stillPhase under reduced motion.
  double phase(double stillPhase) const;
  QColor shownColour() const;
  QColor shownTrackColour(const QColor& fallback) const;

 private:
  std::optional<double> value_;
  QColor colour_;
  QColor trackColour_;
  AnimationController cycle_;
};

}  // namespace toolkit::ui
