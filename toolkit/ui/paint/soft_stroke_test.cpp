/*
 * Paints a nearly vertical line as a stroke and as polyline bands, then compares the row through
 * the middle, pixel by pixel, with the analytic profile. Red carries the one and blue the other,
 * so each is read from its own channel. The profile itself is checked against closed-form values.
 */
#include "toolkit/ui/paint/soft_stroke.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

namespace toolkit::ui {
namespace {

TEST(SoftStroke, ACrossSectionFollowsTheBlurredStrokeForPathsAndPolylines) {
  struct Case {
    double width;
    double sigma;
  };
  for (const Case c : {Case{2, 1}, Case{3, 4}, Case{12, 5}}) {
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      QPainterPath line;
      line.moveTo(100, -50);
      line.lineTo(100, 250);
      paintSoftStroke(painter, line, c.width, c.sigma, QColor(255, 0, 0), Qt::FlatCap, 0.5);
      QPolygonF polyline;
      for (double y = -50; y <= 250; y += 2) polyline << QPointF(160 + 0.5 * std::sin(y / 40), y);
      paintSoftPolyline(painter, polyline, c.width, c.sigma, QColor(0, 0, 255), 0.5);
    }
    for (int x = 60; x <= 140; ++x) {
      // Pixel x is sampled at its centre, x + 0.5, so pixel 100 lies 0.5 from the spine; opacity
      // 0.5 caps the channel at 127.5.
      const double expected = 0.5 * 255 * blurredStrokeProfile(x + 0.5 - 100, c.width, c.sigma);
      EXPECT_NEAR(qRed(image.pixel(x, 100)), expected, 8) << "width " << c.width << ", x " << x;
    }
    // The polyline's bands, across its line at y = 100.
    const double lineAt = 160 + 0.5 * std::sin(100 / 40.0);
    for (int x = 125; x <= 195; ++x) {
      const double expected = 0.5 * 255 * blurredStrokeProfile(x + 0.5 - lineAt, c.width, c.sigma);
      EXPECT_NEAR(qBlue(image.pixel(x, 100)), expected, 8) << "polyline, width " << c.width << ", x " << x;
    }
    EXPECT_EQ(qGreen(image.pixel(100, 100)), 0);
  }
}

TEST(SoftStroke, TheProfileIsTheGaussiansShareOverTheWidth) {
  // The edges lie 1 from the spine, one sigma, so the share is about 0.683.
  EXPECT_NEAR(blurredStrokeProfile(0, 2, 1), std::erf(1 / std::sqrt(2.0)), 1e-12);
  EXPECT_NEAR(blurredStrokeProfile(0, 1000, 1), 1, 1e-12);
  EXPECT_NEAR(blurredStrokeProfile(50, 2, 1), 0, 1e-12);
  EXPECT_EQ(blurredStrokeProfile(0.9, 2, 0), 1);
}

}  // namespace
}  // namespace toolkit::ui
