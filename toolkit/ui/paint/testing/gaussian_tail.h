#pragma once

#include <cmath>

namespace toolkit::ui::paint_test {

// 1 - Phi(z): the share of a unit Gaussian beyond z, what a blurred edge
// fades by.
inline double gaussianUpperTail(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }

}  // namespace toolkit::ui::paint_test
