/*
 * Paints the glow at several sizes and strengths into a transparent image and compares alpha with
 * the Gaussian formula along two axes, then checks that nothing is left beyond the disc.
 */
#include "toolkit/ui/paint/gaussian_glow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

namespace toolkit::ui {
namespace {

TEST(GaussianGlow, AlphaFollowsTheGaussianProfile) {
  for (double sigma : {4.0, 10.0, 25.0}) {
    for (int peak : {255, 128}) {
      // Leaves at least one pixel outside the disc: sigma 4 gives c = 17 and an image 35 pixels
      // wide.
      const int c = int(std::ceil(kGlowReach * sigma)) + 1;
      QImage image(2 * c + 1, 2 * c + 1, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Pixel (c, c) is centred on the glow's centre.
        paintGaussianGlow(painter, QPointF(c + 0.5, c + 0.5), sigma, QColor(255, 0, 0, peak));
      }
      for (double sigmas : {0.0, 0.5, 1.0, 1.5, 2.0, 3.0}) {
        // The expectation uses the rounded radius: half of sigma 25 is read at 13, not 12.5.
        const int r = int(std::lround(sigmas * sigma));
        const double expected = peak * std::exp(-double(r * r) / (2 * sigma * sigma));
        for (const QPoint& at : {QPoint(c + r, c), QPoint(c, c - r)}) {
          EXPECT_NEAR(qAlpha(image.pixel(at)), expected, 3) << "sigma " << sigma << ", r " << r;
        }
      }
      EXPECT_EQ(qAlpha(image.pixel(c + c, c)), 0);
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
  }
}

}  // namespace
}  // namespace toolkit::ui
