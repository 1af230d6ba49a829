/*
 * Renders a path as a blurred white mask, optionally recolours it, and keeps both results in the
 * application-wide QPixmapCache. The public overloads settle on a pen or a brush and pass on to
 * maskOf or tintedOf; tintedOf falls back on maskOf when its tint is absent, and maskOf on
 * drawMask. The cache holds pixmaps only, so the origin is worked out again from the same inputs
 * on each call. Bounds, key and drawing must therefore agree on what shapes a mask.
 */
#include "toolkit/ui/paint/blurred_mask_cache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPaintDevice>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/paint/box_blur.h"

namespace toolkit::ui {
namespace {

// Where the blur has faded to nothing (0.1 %).
constexpr double kBlurReach = 3.3;

// The mask's top-left corner and size in device pixels: the shape's control
// points, grown by the pen and the blur. Computed from the inputs alone, so a
// cached mask needs nothing else stored.
QRect deviceBounds(const QPainterPath& path, const QPen& pen, double sigma, double devicePixelRatio) {
  QRectF rect = path.controlPointRect();
  if (pen.style() != Qt::NoPen) {
    // The corner of a square cap lies sqrt(2) half widths from the end of the line, so that is the
    // least reach: a round-joined pen of width 4 grows the rectangle by 2.83 on each side.
    const double reach = pen.widthF() / 2 *
                         std::max(std::sqrt(2.0), pen.joinStyle() == Qt::MiterJoin ? pen.miterLimit() : 1.0);
    rect.adjust(-reach, -reach, reach, reach);
  }
  // In logical units, before the pixel ratio is applied: sigma 5 gives 3.3 * 5 + 1 = 17.5 on each
  // side.
  const double margin = kBlurReach * sigma + 1;
  rect.adjust(-margin, -margin, margin, margin);
  const QRectF device(rect.topLeft() * devicePixelRatio, rect.size() * devicePixelRatio);
  // Rounded outwards to whole device pixels. QRect counts its bottom-right pixel as inside: a span
  // from 22.5 to 177.5 becomes pixels 22 to 178, 157 in all.
  const QPoint topLeft(int(std::floor(device.left())), int(std::floor(device.top())));
  const QPoint bottomRight(int(std::ceil(device.right())), int(std::ceil(device.bottom())));
  return QRect(topLeft, bottomRight);
}

QPixmap drawMask(const QPainterPath& path, const QPen& pen, const QBrush& fill, double sigma,
                 double devicePixelRatio, const QRect& bounds) {
  QImage alpha(bounds.size(), QImage::Format_Alpha8);
  alpha.fill(0);
  {
    // The inner scope ends this painter before the blur works on the image's pixels.
    QPainter painter(&alpha);
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating before scaling makes the offset count in device pixels, as bounds does: at ratio
    // 2 a point p lands at 2p - topLeft.
    painter.translate(-bounds.topLeft());
    painter.scale(devicePixelRatio, devicePixelRatio);
    if (pen.style() == Qt::NoPen) {
      painter.fillPath(path, fill);
    } else {
      // Only coverage matters here. With the colour overridden, pens that differ in colour alone
      // give the same mask, which is why key() leaves the colour out.
      QPen opaque = pen;
      opaque.setColor(Qt::black);
      painter.strokePath(path, opaque);
    }
  }
  // The blur measures sigma in image pixels: 4 logical units at ratio 2 are 8.
  blurAlphaMask(alpha, sigma * devicePixelRatio);
  QImage white(bounds.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < alpha.height(); ++y) {
    const uchar* from = alpha.constScanLine(y);
    auto* to = reinterpret_cast<QRgb*>(white.scanLine(y));
    // Premultiplied white has its alpha in all four channels: coverage 128 becomes (128, 128, 128,
    // 128).
    for (int x = 0; x < alpha.width(); ++x) to[x] = qRgba(from[x], from[x], from[x], from[x]);
  }
  QPixmap pixmap = QPixmap::fromImage(std::move(white));
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

// Back from device pixels to the shape's coordinates: -35 at ratio 2 is -17.5. Dividing the
// rounded corner, not the exact one, keeps the pixmap aligned with what was drawn into it.
QPointF logicalOrigin(const QRect& bounds, double devicePixelRatio) {
  return QPointF(bounds.topLeft()) / devicePixelRatio;
}

}  // namespace

// Serialises the inputs and hashes them, so the key stays short however long the path is. A new
// input that changes the mask's pixels must be written here too, or different masks would share an
// entry.
QString BlurredMaskCache::key(const QPainterPath& path, const QPen& pen, const QBrush& fill, double sigma,
                              double devicePixelRatio) {
  QByteArray inputs;
  QDataStream stream(&inputs, QIODevice::WriteOnly);
  stream << int(path.fillRule()) << path.elementCount();
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    stream << int(element.type) << element.x << element.y;
  }
  const bool stroked = pen.style() != Qt::NoPen;
  stream << stroked;
  // Only the side that gets drawn counts: drawMask ignores the fill of a stroked path, so it must
  // not split the cache.
  if (stroked) {
    stream << int(pen.style()) << pen.widthF() << int(pen.capStyle()) << int(pen.joinStyle())
           << pen.miterLimit();
  } else {
    stream << fill;
  }
  stream << sigma << devicePixelRatio;
  return QStringLiteral("toolkit.ui.mask:") +
         QString::fromLatin1(QCryptographicHash::hash(inputs, QCryptographicHash::Sha1).toHex());
}

BlurredMask BlurredMaskCache::mask(const QPainterPath& path, const QPen& pen, double sigma,
                                   double devicePixelRatio) {
  // The black brush matters only when pen is Qt::NoPen; being opaque, it gives the filled shape
  // full coverage.
  return maskOf(path, pen, Qt::black, sigma, devicePixelRatio);
}

BlurredMask BlurredMaskCache::tinted(const QPainterPath& path, const QPen& pen, double sigma,
                                     double devicePixelRatio, const QColor& colour) {
  return tintedOf(path, pen, Qt::black, sigma, devicePixelRatio, colour);
}

BlurredMask BlurredMaskCache::mask(const QPainterPath& path, const QBrush& fill, double sigma,
                                   double devicePixelRatio) {
  return maskOf(path, Qt::NoPen, fill, sigma, devicePixelRatio);
}

BlurredMask BlurredMaskCache::tinted(const QPainterPath& path, const QBrush& fill, double sigma,
                                     double devicePixelRatio, const QColor& colour) {
  return tintedOf(path, Qt::NoPen, fill, sigma, devicePixelRatio, colour);
}

BlurredMask BlurredMaskCache::maskOf(const QPainterPath& path, const QPen& pen, const QBrush& fill, double sigma,
                                     double devicePixelRatio) {
  const QRect bounds = deviceBounds(path, pen, sigma, devicePixelRatio);
  const QString cacheKey = key(path, pen, fill, sigma, devicePixelRatio);
  QPixmap pixmap;
  if (!QPixmapCache::find(cacheKey, &pixmap)) {
    // The local pixmap is what gets returned, so the caller has its mask even if the cache does
    // not keep it. An evicted mask is simply drawn again.
    pixmap = drawMask(path, pen, fill, sigma, devicePixelRatio, bounds);
    QPixmapCache::insert(cacheKey, pixmap);
  }
  return {pixmap, logicalOrigin(bounds, devicePixelRatio)};
}

BlurredMask BlurredMaskCache::tintedOf(const QPainterPath& path, const QPen& pen, const QBrush& fill,
                                       double sigma, double devicePixelRatio, const QColor& colour) {
  // The white mask's key plus the colour in hex. The colour's alpha is part of it, so each alpha
  // value makes a tint of its own.
  const QString cacheKey =
      key(path, pen, fill, sigma, devicePixelRatio) + QLatin1Char('/') + QString::number(colour.rgba64(), 16);
  BlurredMask tinted;
  if (QPixmapCache::find(cacheKey, &tinted.pixmap)) {
    tinted.origin = logicalOrigin(deviceBounds(path, pen, sigma, devicePixelRatio), devicePixelRatio);
    return tinted;
  }
  const BlurredMask white = maskOf(path, pen, fill, sigma, devicePixelRatio);
  QImage image = white.pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&image);
    // SourceIn keeps the fill only in proportion to the alpha already there: opaque red over
    // coverage 128 leaves premultiplied red 128 at alpha 128.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
  }
  tinted.pixmap = QPixmap::fromImage(std::move(image));
  tinted.pixmap.setDevicePixelRatio(devicePixelRatio);
  tinted.origin = white.origin;
  QPixmapCache::insert(cacheKey, tinted.pixmap);
  return tinted;
}

void BlurredMaskCache::paint(QPainter& painter, const QPainterPath& path, const QPen& pen, double sigma,
                             const QColor& colour) {
  // To fade a shape from frame to frame, change the painter's opacity rather than the colour's
  // alpha: opacity is not in the key, so the same tint is reused.
  const double devicePixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const BlurredMask mask = tinted(path, pen, sigma, devicePixelRatio, colour);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(mask.origin, mask.pixmap);
  painter.restore();
}

}  // namespace toolkit::ui
