/*
 * Checks both halves of the mask cache: which inputs share an entry, and whether the pixels are
 * right. Sharing is observed through QPixmap::cacheKey(), which copies of one pixmap have in
 * common and separately made pixmaps do not. The pixel tests read alpha back from an image and
 * compare it with the values expected of a Gaussian edge, a turned and faded bar, and a linear
 * fade.
 */
#include "toolkit/ui/paint/blurred_mask_cache.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <cmath>

#include "toolkit/ui/paint/testing/gaussian_tail.h"

namespace toolkit::ui {
namespace {

QPainterPath rectangle(const QRectF& rect) {
  QPainterPath path;
  path.addRect(rect);
  return path;
}

// Part of a circle of radius 50 around (0, 0), from three o'clock counterclockwise. arcMoveTo
// starts the path on the circle; without it a line from the origin would be part of the stroke.
QPainterPath arc(double sweep) {
  QPainterPath path;
  path.arcMoveTo(QRectF(-50, -50, 100, 100), 0);
  path.arcTo(QRectF(-50, -50, 100, 100), 0, sweep);
  return path;
}

TEST(BlurredMaskCache, EqualInputsGiveTheSamePixmapAndOtherInputsANewOne) {
  const QPen pen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap);
  const qint64 first = BlurredMaskCache::mask(arc(90), pen, 4, 1).pixmap.cacheKey();
  EXPECT_EQ(BlurredMaskCache::mask(arc(90), pen, 4, 1).pixmap.cacheKey(), first);
  // The pen's colour is no input: the mask is tinted afterwards.
  EXPECT_EQ(
      BlurredMaskCache::mask(arc(90), QPen(Qt::red, 3, Qt::SolidLine, Qt::RoundCap), 4, 1).pixmap.cacheKey(),
      first);

  // Each differs from the first in one respect: sweep, width, cap, filling instead of stroking,
  // sigma, pixel ratio.
  const std::vector<BlurredMask> others = {
      BlurredMaskCache::mask(arc(91), pen, 4, 1),
      BlurredMaskCache::mask(arc(90), QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap), 4, 1),
      BlurredMaskCache::mask(arc(90), QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap), 4, 1),
      BlurredMaskCache::mask(arc(90), Qt::NoPen, 4, 1),
      BlurredMaskCache::mask(arc(90), pen, 5, 1),
      BlurredMaskCache::mask(arc(90), pen, 4, 2),
  };
  for (const BlurredMask& other : others) EXPECT_NE(other.pixmap.cacheKey(), first);

  const qint64 red = BlurredMaskCache::tinted(arc(90), pen, 4, 1, Qt::red).pixmap.cacheKey();
  EXPECT_EQ(BlurredMaskCache::tinted(arc(90), pen, 4, 1, Qt::red).pixmap.cacheKey(), red);
  EXPECT_NE(BlurredMaskCache::tinted(arc(90), pen, 4, 1, Qt::green).pixmap.cacheKey(), red);
}

TEST(BlurredMaskCache, APaintedShapeHasGaussianEdgesInItsColour) {
  const double sigma = 5;
  for (double ratio : {1.0, 2.0}) {
    QImage image(int(200 * ratio), int(200 * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      BlurredMaskCache::paint(painter, rectangle(QRectF(40, 40, 120, 120)), Qt::NoPen, sigma,
                              QColor(255, 0, 0));
    }
    const auto alphaAt = [&](double x, double y) {
      return qAlpha(image.pixel(int(x * ratio), int(y * ratio)));
    };
    // The centre is 60 units, or 12 sigma, from every edge, so the blur leaves it opaque. (5, 5)
    // lies outside the mask, which starts near 22.
    EXPECT_NEAR(alphaAt(100, 100), 255, 1);
    EXPECT_EQ(qGreen(image.pixel(int(100 * ratio), int(100 * ratio))), 0);
    EXPECT_EQ(alphaAt(5, 5), 0);
    // Across the left edge, mid-height: the blurred half plane.
    for (double offset : {-10.0, -5.0, 0.0, 5.0}) {
      // Compares at the centre of the pixel that is really read, not at the nominal offset. For
      // offset -10, ratio 1 reads pixel 30 with its centre at 30.5, a distance of -9.5; ratio 2
      // reads pixel 60, centred at 30.25, a distance of -9.75.
      const int device = int((40 + offset) * ratio);
      const double distance = (device + 0.5) / ratio - 40;
      EXPECT_NEAR(alphaAt(40 + offset, 100), 255 * (1 - paint_test::gaussianUpperTail(distance / sigma)), 4)
          << "ratio " << ratio << ", offset " << offset;
    }
  }
}

TEST(BlurredMaskCache, ThePainterTurnsAndFadesTheMask) {
  QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.translate(100, 100);
    painter.rotate(90);
    painter.setOpacity(0.5);
    // A bar to the right of the origin, turned to point down.
    BlurredMaskCache::paint(painter, rectangle(QRectF(0, -10, 80, 20)), Qt::NoPen, 2, Qt::white);
  }
  // Turned by 90 degrees, the bar covers x 90 to 110 and y 100 to 180. Half opacity makes its
  // middle 128; the other two points lie where an unturned bar or one turned the wrong way would
  // be.
  EXPECT_NEAR(qAlpha(image.pixel(100, 150)), 128, 2);
  EXPECT_EQ(qAlpha(image.pixel(150, 100)), 0);
  EXPECT_EQ(qAlpha(image.pixel(100, 50)), 0);
}

TEST(BlurredMaskCache, AFillingBrushsAlphaIsTheCoverageAndPartOfTheKey) {
  const QPainterPath bar = rectangle(QRectF(0, 0, 200, 40));
  // A brush whose alpha falls linearly from the given value at x = 0 to nothing at x = 200.
  const auto fading = [](int from) {
    QLinearGradient gradient(0, 0, 200, 0);
    gradient.setColorAt(0, QColor(0, 0, 0, from));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    return QBrush(gradient);
  };
  const BlurredMask mask = BlurredMaskCache::mask(bar, fading(255), 2, 1);
  const QImage image = mask.pixmap.toImage();
  // Subtracting the origin turns shape coordinates into mask pixels, which works directly because
  // the ratio is 1. The margin of 3.3 * 2 + 1 = 7.6 puts the origin at -8, so x = 50 is read from
  // column 58.
  const auto alphaAt = [&](double x) { return qAlpha(image.pixel((QPointF(x, 20) - mask.origin).toPoint())); };
  // Far from the ends the blur leaves the linear fade as it is.
  EXPECT_NEAR(alphaAt(50), 255 * 0.75, 3);
  EXPECT_NEAR(alphaAt(100), 255 * 0.5, 3);
  EXPECT_NEAR(alphaAt(150), 255 * 0.25, 3);

  EXPECT_EQ(BlurredMaskCache::mask(bar, fading(255), 2, 1).pixmap.cacheKey(), mask.pixmap.cacheKey());
  // The same geometry with only the gradient's first alpha changed, then with the opaque fill that
  // Qt::NoPen stands for.
  EXPECT_NE(BlurredMaskCache::mask(bar, fading(128), 2, 1).pixmap.cacheKey(), mask.pixmap.cacheKey());
  EXPECT_NE(BlurredMaskCache::mask(bar, Qt::NoPen, 2, 1).pixmap.cacheKey(), mask.pixmap.cacheKey());
}

}  // namespace
}  // namespace toolkit::ui
