#pragma once

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"

namespace toolkit::ui {

// The controller's value through the curve, eased towards where it is heading:
// the curve forwards, and flipped on the way back, so that both directions
// start fast and settle slowly.
double curvedValue(const AnimationController& controller, const CubicBezierCurve& curve);

}  // namespace toolkit::ui
