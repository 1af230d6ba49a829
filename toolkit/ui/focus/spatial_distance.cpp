#include "toolkit/ui/focus/spatial_distance.h"

#include <algorithm>
#include <cmath>

namespace toolkit::ui {
namespace {

// One side of a box on one axis, oriented so that `low < high` points the way
// focus moves.
struct Extent {
  double low;
  double high;
};

Extent along(const QRectF& box, FocusDirection direction) {
  switch (direction) {
    case FocusDirection::Right:
      return {box.left(), box.right()};
    case FocusDirection::Left:
      return {-box.right(), -box.left()};
    case FocusDirection::Down:
      return {box.top(), box.bottom()};
    case FocusDirection::Up:
      return {-box.bottom(), -box.top()};
  }
  return {};
}

Extent across(const QRectF& box, FocusDirection direction) {
  if (isHorizontal(direction)) return {box.top(), box.bottom()};
  return {box.left(), box.right()};
}

double gapBetween(Extent a, Extent b) {
  if (b.low > a.high) return b.low - a.high;
  if (a.low > b.high) return a.low - b.high;
  return 0;
}

bool overlaps(Extent a, Extent b) { return a.low < b.high && b.low < a.high; }

// Wholly beyond the origin's leading edge, or overlapping it with both edges
// that face the direction moved on.
bool liesTowards(const QRectF& origin, const QRectF& candidate, FocusDirection direction) {
  const Extent from = along(origin, direction);
  const Extent to = along(candidate, direction);
  if (to.low >= from.high) return true;
  return to.low >= from.low && to.high > from.high &&
         overlaps(across(origin, direction), across(candidate, direction));
}

// Across a row a step aside costs far more than across a column: text and
// grids are read in rows.
double acrossWeight(FocusDirection direction) { return isHorizontal(direction) ? 30 : 2; }

}  // namespace

std::optional<double> spatialDistance(const QRectF& origin, const QRectF& candidate,
                                      FocusDirection direction) {
  if (!liesTowards(origin, candidate, direction)) return std::nullopt;
  const double alongGap = std::max(0.0, along(candidate, direction).low - along(origin, direction).high);
  const double acrossGap = gapBetween(across(origin, direction), across(candidate, direction));
  const QRectF shared = origin.intersected(candidate);
  const double sharedArea = shared.isValid() ? shared.width() * shared.height() : 0;
  return std::hypot(alongGap, acrossGap) + alongGap + acrossWeight(direction) * acrossGap -
         std::sqrt(sharedArea);
}

}  // namespace toolkit::ui
