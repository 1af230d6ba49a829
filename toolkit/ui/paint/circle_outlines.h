#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <vector>

namespace toolkit::ui {

struct CircleOutline {
  double radius = 0;
  double width = 1;
  QColor colour{};
};

// Thin circle outlines round one centre (ripples, say) whose radius changes
// every frame, so that no picture of them can be kept. Qt's stroker and
// rasterizer spend most of their time on a large thin circle; here each
// pixel's coverage comes from its distance to the circle (a pixel-wide ramp
// at either edge, the stroke's width in all), computed only along the
// outline, into a scratch picture that is blitted once. Where a blit would
// not land exactly (see blitsExactly) Qt draws them.
void paintCircleOutlines(QPainter& painter, QPointF centre, const std::vector<CircleOutline>& outlines);

}  // namespace toolkit::ui
