/*
 * Compares the blur with what a true Gaussian does to a straight edge, over several sigmas, and
 * checks that blurring a small square spreads its alpha without losing or adding any beyond
 * rounding.
 */
#include "toolkit/ui/paint/box_blur.h"

#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/ui/paint/testing/gaussian_tail.h"

namespace toolkit::ui {
namespace {

TEST(BoxBlur, AnEdgeBlursIntoTheGaussianErrorFunction) {
  for (double sigma : {1.0, 2.0, 3.0, 6.0, 12.5}) {
    QImage mask(240, 240, QImage::Format_Alpha8);
    mask.fill(0);
    const int edge = 120;
    for (int y = 0; y < mask.height(); ++y) std::fill_n(mask.scanLine(y), edge, uchar(255));
    blurAlphaMask(mask, sigma);
    const uchar* row = mask.constScanLine(120);
    for (double sigmas : {-2.0, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0}) {
      const int x = edge + int(std::lround(sigmas * sigma));
      // Measured from the edge to the pixel's centre: sigma 2 at one sigma reads x = 122, a
      // distance of 2.5.
      const double distance = x + 0.5 - edge;
      EXPECT_NEAR(row[x], 255 * paint_test::gaussianUpperTail(distance / sigma), 3) << "sigma " << sigma << ", x " << x;
    }
  }
}

TEST(BoxBlur, KeepsTheMassOfAShapeAwayFromTheBorder) {
  QImage mask(100, 100, QImage::Format_Alpha8);
  mask.fill(0);
  for (int y = 45; y < 55; ++y) std::fill_n(mask.scanLine(y) + 45, 10, uchar(200));
  blurAlphaMask(mask, 5);
  long total = 0;
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) total += mask.constScanLine(y)[x];
  }
  EXPECT_NEAR(double(total), 100 * 200.0, 100 * 200.0 * 0.02);
  EXPECT_LT(mask.constScanLine(50)[50], 200);
  // The square covers 45 to 54, so its centre falls between pixels 49 and 50, and these two mirror
  // each other.
  EXPECT_EQ(mask.constScanLine(50)[50], mask.constScanLine(49)[49]);
}

}  // namespace
}  // namespace toolkit::ui
