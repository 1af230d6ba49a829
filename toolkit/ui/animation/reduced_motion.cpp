/*
 * Holds one flag for the process and emits changed() just when it flips, after enabled() already
 * gives the new value.
 */
#include "toolkit/ui/animation/reduced_motion.h"

namespace toolkit::ui {

ReducedMotion& ReducedMotion::instance() {
  static ReducedMotion reducedMotion;
  return reducedMotion;
}

void ReducedMotion::setEnabled(bool enabled) {
  ReducedMotion& self = instance();
  if (self.enabled_ == enabled) return;
  self.enabled_ = enabled;
  emit self.changed(enabled);
}

}  // namespace toolkit::ui

#include "moc_reduced_motion.cpp"
