#include "toolkit/ui/paint/soft_stroke.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

namespace toolkit::ui {
namespace {

TEST(SoftStroke, ACrossSectionFollowsTheBlurredStroke) {
  struct Case {
    double width;
    double sigma;
  };
  for (const Case c : {Case{2, 1}, Case{3, 4}, Case{22, 8}}) {
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      QPainterPath line;
      line.moveTo(100, -50);
      line.lineTo(100, 250);
      paintSoftStroke(painter, line, c.width, c.sigma, QColor(255, 0, 0), Qt::FlatCap, 0.5);
    }
    for (int x = 60; x <= 140; ++x) {
      const double expected = 0.5 * 255 * blurredStrokeProfile(x + 0.5 - 100, c.width, c.sigma);
      EXPECT_NEAR(qAlpha(image.pixel(x, 100)), expected, 8) << "width " << c.width << ", x " << x;
    }
    EXPECT_EQ(qGreen(image.pixel(100, 100)), 0);
  }
}

TEST(SoftStroke, TheProfileIsTheGaussiansShareOverTheWidth) {
  EXPECT_NEAR(blurredStrokeProfile(0, 2, 1), std::erf(1 / std::sqrt(2.0)), 1e-12);
  EXPECT_NEAR(blurredStrokeProfile(0, 1000, 1), 1, 1e-12);
  EXPECT_NEAR(blurredStrokeProfile(50, 2, 1), 0, 1e-12);
  EXPECT_EQ(blurredStrokeProfile(0.9, 2, 0), 1);
}

}  // namespace
}  // namespace toolkit::ui
