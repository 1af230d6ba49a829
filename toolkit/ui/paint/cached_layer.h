#pragma once

#include <QPainter>
#include <QSizeF>
#include <QString>
#include <functional>

namespace toolkit::ui {

// Whether what is drawn on this painter lands on device pixels as it would
// on a picture of the painter's own pixel ratio blitted there: a raster
// device, a transform that only moves and scales by that ratio, plain
// source-over. Blitting is many times cheaper than drawing strokes and
// gradients again, but only exact under these conditions.
bool blitsExactly(const QPainter& painter);

// Paints what draw paints on a canvas of size (from the painter's origin)
// from a picture drawn once per key and pixel ratio and then only blitted,
// for the parts of a moving picture that stay put between its frames. Where
// a blit would not land exactly (see blitsExactly), draw paints directly.
// The key names everything draw depends on, size included.
void paintCachedLayer(QPainter& painter, const QString& key, QSizeF size,
                      const std::function<void(QPainter&)>& draw);

}  // namespace toolkit::ui
