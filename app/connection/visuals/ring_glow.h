#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace morvane {

// The blurred, round-capped arc under the ring's bar, for any sweep, from
// masks blurred once. Far enough from its ends the blurred arc is the same at
// every angle, so a long arc is two copies of one cached 155-degree piece:
// one at the start, one turned so that its end meets the arc's end, each
// clipped to its side of the line half-way along the arc. Short arcs (below
// about 36 degrees, where the ends' blurs meet) are cached whole, their sweep in
// steps of half a degree, and so is the full 260-degree bar.
struct RingGlow {
  double radius = 120;
  double width = 22;
  double sigma = 8;

  void paint(QPainter& painter, QPointF centre, double start, double sweep, const QColor& colour) const;
};

}  // namespace morvane
