#pragma once

#include <QColor>
#include <QPainter>
#include <QPolygonF>
#include <QSizeF>
#include <vector>

namespace toolkit::ui {

// A line across a strip (a wave, a rate chart): x grows from point to point
// and the ends lie on the strip's left and right edges. Under it, down to
// the strip's bottom, a fill in a vertical gradient over the canvas; over it
// the line's strokes, in order, each a stroke of width blurred with sigma (0
// for a crisp one), coloured by a horizontal gradient over the canvas.
struct GraphStrip {
  struct Stroke {
    double width = 1;
    double sigma = 0;
  };
  QPolygonF line;
  QColor fillTop{};
  QColor fillBottom{};
  QColor lineLeft{};
  QColor lineRight{};
  std::vector<Stroke> strokes;
};

// Qt's rasterizer spends far more on a long wavy shape than its few pixels
// are worth, and hands their spans to its thread pool on top. Here each
// device pixel's share comes from its distance to the line: exact within a
// few pixels of it (the fill's edge and crisp strokes get a pixel-wide ramp,
// blurred strokes the exact cross-section of a blurred stroke), and for the
// wide reach of a glow the distance to the line's span in each pixel column,
// which errs by less than a pixel. All go into one scratch picture, blitted
// once. Where a blit would not land exactly (see blitsExactly), Qt draws the
// same with paths and soft polylines.
void paintGraphStrip(QPainter& painter, QSizeF size, const GraphStrip& graph);

}  // namespace toolkit::ui
