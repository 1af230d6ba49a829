#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <algorithm>

namespace morvane::testing {

// The green the connected state is drawn in.
inline const QColor kGreen(0x00, 0xFF, 0x87);

// A painter's picture on black, at a device pixel ratio of 1.
template <class Painter>
QImage renderOnBlack(const Painter& painter, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter qp(&image);
  painter.paint(qp, QSizeF(size));
  return image;
}

// The brightest value of one channel in the 3 x 3 pixels round a point: a
// thin line's full strength lies on one of them, wherever it falls.
template <class Channel>
int brightestAround(const QImage& image, QPoint at, Channel channel) {
  int best = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) best = std::max(best, channel(image.pixel(at + QPoint(dx, dy))));
  }
  return best;
}

inline int greenAround(const QImage& image, QPoint at) {
  return brightestAround(image, at, [](QRgb rgb) { return qGreen(rgb); });
}

}  // namespace morvane::testing
