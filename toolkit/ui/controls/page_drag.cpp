/*
 * Turns pointer samples into a speed, and a release position with its speed into the page to rest
 * on. The two parts are independent: the caller converts pixels to pages in between.
 */
#include "toolkit/ui/controls/page_drag.h"

#include <algorithm>
#include <cmath>

namespace toolkit::ui {
namespace {

constexpr unsigned long kWindowMs = 100;
// Slower than this a release is no fling: a third of a page per second.
constexpr double kFlingPagesPerSecond = 0.35;

}  // namespace

void DragVelocity::reset() { samples_.clear(); }

void DragVelocity::add(unsigned long timestampMs, double position) {
  samples_.push_back({timestampMs, position});
  // At least two samples stay, however old, so a pause before the release lowers the speed.
  while (samples_.size() > 2 && timestampMs - samples_.front().timestampMs > kWindowMs) {
    samples_.pop_front();
  }
}

double DragVelocity::pixelsPerSecond() const {
  if (samples_.size() < 2) return 0;
  const Sample& first = samples_.front();
  const Sample& last = samples_.back();
  if (last.timestampMs <= first.timestampMs) return 0;
  return (last.position - first.position) * 1000.0 / double(last.timestampMs - first.timestampMs);
}

int settlePage(double position, double pagesPerSecond, int pageCount) {
  if (pageCount <= 0) return 0;
  double target = position;
  if (pagesPerSecond > kFlingPagesPerSecond) {
    // From 1.2, a forward fling goes to 2 and a backward one to 1; the clamp below stops both at
    // the outer pages.
    target = std::floor(position) + 1;
  } else if (pagesPerSecond < -kFlingPagesPerSecond) {
    target = std::ceil(position) - 1;
  }
  return std::clamp(int(std::lround(target)), 0, pageCount - 1);
}

}  // namespace toolkit::ui
