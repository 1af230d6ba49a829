/*
 * Eases an animation controller's raw value, turning the curve about its middle while the
 * controller runs in reverse.
 */
#include "toolkit/ui/controls/curved_value.h"

namespace toolkit::ui {

double curvedValue(const AnimationController& controller, const CubicBezierCurve& curve) {
  const double t = controller.value();
  if (controller.status() == AnimationStatus::Reverse) return 1 - curve.transform(1 - t);
  return curve.transform(t);
}

}  // namespace toolkit::ui
