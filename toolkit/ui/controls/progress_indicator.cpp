/*
 * Holds the value, the colours and the looping animation that a progress control paints from. A
 * missing value means indeterminate, and only then does the cycle run; phase() and the shown
 * colours resolve reduced motion and theme defaults at paint time.
 */
#include "toolkit/ui/controls/progress_indicator.h"

#include <QAccessible>
#include <algorithm>

#include "toolkit/ui/animation/reduced_motion.h"
#include "toolkit/ui/controls/accessible_controls.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {

ProgressIndicator::ProgressIndicator(std::chrono::milliseconds cycle, QWidget* parent)
    : QWidget(parent), cycle_(this, cycle) {
  installControlsAccessibility();
  connect(&ReducedMotion::instance(), &ReducedMotion::changed, this,
          qOverload<>(&QWidget::update));
  cycle_.repeat();
}

void ProgressIndicator::setValue(std::optional<double> value) {
  // Clamped before the comparison, so 1.5 on a full indicator changes nothing and announces
  // nothing.
  if (value) value = std::clamp(*value, 0.0, 1.0);
  if (value == value_) return;
  const bool wasIndeterminate = isIndeterminate();
  value_ = value;
  // The cycle restarts from 0 only on a switch between the two kinds; a new value alone leaves it
  // stopped.
  if (isIndeterminate() != wasIndeterminate) {
    if (isIndeterminate()) {
      cycle_.setValue(0);
      cycle_.repeat();
    } else {
      cycle_.stop();
    }
  }
  QAccessibleValueChangeEvent event(this, value_ ? *value_ * 100 : 0);
  QAccessible::updateAccessibility(&event);
  update();
}

void ProgressIndicator::setColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void ProgressIndicator::setTrackColour(const QColor& colour) {
  trackColour_ = colour;
  update();
}

double ProgressIndicator::phase(double stillPhase) const {
  // The cycle keeps running under reduced motion; only its value is replaced.
  return ReducedMotion::enabled() ? stillPhase : cycle_.value();
}

QColor ProgressIndicator::shownColour() const {
  return colour_.isValid() ? colour_ : themeOf(this).colours.primary;
}

QColor ProgressIndicator::shownTrackColour(const QColor& fallback) const {
  return trackColour_.isValid() ? trackColour_ : fallback;
}

}  // namespace toolkit::ui

#include "moc_progress_indicator.cpp"
