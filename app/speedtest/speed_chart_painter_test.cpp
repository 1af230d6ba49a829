/*
 * Checks the chart's scale and drawing by rendering it on a black image and reading pixels back.
 * render makes the image, and brightestRow finds the curve in one column by its green value, which
 * is then compared with the height that y gives.
 */
#include "app/speedtest/speed_chart_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/speedtest/testing/gradient_colours.h"

namespace morvane {
namespace {

using speedtest_testing::kBlue;
using speedtest_testing::kCyan;

QImage render(const SpeedChartPainter& painter, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter qp(&image);
  painter.paint(qp, QSizeF(size));
  return image;
}

// The strict comparison keeps the topmost of equally bright rows, and starting at -1 makes an
// all-black column answer 0.
int brightestRow(const QImage& image, int x) {
  int best = -1;
  int row = -1;
  for (int y = 0; y < image.height(); ++y) {
    if (qGreen(image.pixel(x, y)) > best) {
      best = qGreen(image.pixel(x, y));
      row = y;
    }
  }
  return row;
}

TEST(SpeedChartPainter, AllZeroSamplesDrawAFlatLine4AboveTheBottom) {
  const SpeedChartPainter painter{.samples = std::vector<double>(30, 0.0), .first = kCyan, .second = kBlue};
  const QImage image = render(painter, {300, 96});
  EXPECT_EQ(painter.y(0, {300, 96}), 92);
  for (int x : {10, 100, 200, 280}) {
    const int row = brightestRow(image, x);
    EXPECT_TRUE(row == 91 || row == 92) << x << ": " << row;
    // Row 70 is 22 above the line, where no more than a faint trace of glow may show.
    EXPECT_LE(qGreen(image.pixel(x, 70)), 8) << x;
  }
}

TEST(SpeedChartPainter, ScalesToTheLargestSampleWithHeadroom) {
  const SpeedChartPainter painter{.samples = {0, 20, 10}, .first = kCyan, .second = kBlue};
  const QSizeF size(300, 96);
  // top = 20 x 1.15; y(v) = h - v / top x (h - 10) - 4.
  EXPECT_NEAR(painter.y(20, size), 96 - 86 / 1.15 - 4, 1e-9);
  // Half the largest sample gets half the rise: 10 / 23 x 86 = 43 / 1.15, a height of about 54.6.
  EXPECT_NEAR(painter.y(10, size), 96 - 43 / 1.15 - 4, 1e-9);
  const QImage image = render(painter, size.toSize());
  // The middle sample is the curve's crest, at x = w / 2; the end point white.
  EXPECT_NEAR(brightestRow(image, 150), painter.y(20, size), 1.5);
  // Column 298 is 2 from the right edge, inside the end dot's radius of 3, and row 54 passes close
  // to its centre.
  EXPECT_EQ(image.pixelColor(298, int(painter.y(10, size))), QColor(Qt::white));
}

TEST(SpeedChartPainter, FewerThanTwoSamplesDrawNothing) {
  // No sample has no maximum, and a single one would divide by zero in the curve, so both must
  // leave the black fill untouched.
  for (const std::vector<double>& samples : {std::vector<double>{}, std::vector<double>{5}}) {
    const QImage image = render({.samples = samples, .first = kCyan, .second = kBlue}, {100, 96});
    for (int y = 0; y < 96; y += 5) {
      for (int x = 0; x < 100; x += 5) ASSERT_EQ(image.pixel(x, y), QColor(Qt::black).rgb());
    }
  }
}

}  // namespace
}  // namespace morvane
