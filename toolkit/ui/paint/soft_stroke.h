#pragma once

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace toolkit::ui {

// A blurred stroke for a shape that changes from frame to frame (a wave, a
// chart's line), where a cached mask would have to be blurred again on every
// frame: nested strokes, widest first, whose widths and opacities build the
// cross-section of the stroke blurred with sigma, so nothing is blurred at
// paint time. Exact across a straight stretch (to steps of about a pixel);
// at the ends it keeps the stroke's cap shape softened, where a true blur
// would also fade the end by half. The brush's colours should be opaque;
// opacity scales the whole.
void paintSoftStroke(QPainter& painter, const QPainterPath& path, double width, double sigma,
                     const QBrush& brush, Qt::PenCapStyle cap, double opacity = 1);

// The same for an open polyline through many close points (a wave, a
// flattened curve), drawn as filled bands around it rather than as strokes:
// Qt's stroker costs far more than a fill for such lines. The ends are cut
// flat, so use it where the line's ends lie on the canvas's edges; with sigma
// 0 it draws the plain line.
void paintSoftPolyline(QPainter& painter, const QPolygonF& line, double width, double sigma, const QBrush& brush,
                       double opacity = 1);

// The alpha (0..1) across a stroke of that width blurred with sigma, at a
// distance from its spine: the Gaussian's share over the stroke's width.
double blurredStrokeProfile(double distance, double width, double sigma);

}  // namespace toolkit::ui
