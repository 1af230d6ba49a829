#pragma once

#include <QRectF>
#include <optional>

#include "toolkit/ui/focus/focus_direction.h"

namespace toolkit::ui {

// How far `candidate` lies from `origin` for a move in `direction`, scored as
// the web's spatial navigation does: the distance between the boxes' closest
// points, plus that distance along the direction, plus the offset across it
// weighted (heavily for Left and Right, so focus keeps to its row), minus the
// square root of the area the boxes share. Smaller is nearer. Nothing when the
// candidate lies neither wholly nor partly in that direction.
std::optional<double> spatialDistance(const QRectF& origin, const QRectF& candidate,
                                      FocusDirection direction);

}  // namespace toolkit::ui
