#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QString>

namespace toolkit::ui {

// A blurred shape, ready to draw: pixmap (with its device pixel ratio) and
// where its top-left corner goes in the shape's coordinates.
struct BlurredMask {
  QPixmap pixmap;
  QPointF origin;
};

// Blurred strokes and shapes drawn once and kept: the shape is drawn as an
// alpha mask, blurred once (blurAlphaMask), and cached as a pixmap keyed by
// its inputs; per frame it is only tinted (the tint is cached too), and the
// painter's transform and opacity rotate, move or fade it. Shapes are given in
// coordinates of their own (an arc around (0, 0), say) so that a moving or
// turning shape keeps one key.
class BlurredMaskCache {
 public:
  // The shape: path stroked with pen, or filled when pen is Qt::NoPen. The
  // mask is white; its alpha is the blurred coverage.
  static BlurredMask mask(const QPainterPath& path, const QPen& pen, double sigma, double devicePixelRatio);
  static BlurredMask tinted(const QPainterPath& path, const QPen& pen, double sigma, double devicePixelRatio,
                            const QColor& colour);
  // The shape filled with a brush whose alpha is the coverage (a gradient
  // that fades out, say).
  static BlurredMask mask(const QPainterPath& path, const QBrush& fill, double sigma, double devicePixelRatio);
  static BlurredMask tinted(const QPainterPath& path, const QBrush& fill, double sigma, double devicePixelRatio,
                            const QColor& colour);

  // Draws the tinted mask at the shape's place, at the painter device's pixel
  // ratio, through the painter's transform and opacity.
  static void paint(QPainter& painter, const QPainterPath& path, const QPen& pen, double sigma,
                    const QColor& colour);

 private:
  static BlurredMask maskOf(const QPainterPath& path, const QPen& pen, const QBrush& fill, double sigma,
                            double devicePixelRatio);
  static BlurredMask tintedOf(const QPainterPath& path, const QPen& pen, const QBrush& fill, double sigma,
                              double devicePixelRatio, const QColor& colour);
  static QString key(const QPainterPath& path, const QPen& pen, const QBrush& fill, double sigma,
                     double devicePixelRatio);
};

}  // namespace toolkit::ui
