/*
 * Renders the wave on black and finds the line again by its brightest green, then compares its
 * rows with the two-sine formula worked out here on its own. A second test checks the fill under
 * the line and which changes call for a repaint.
 */
#include "app/connection/visuals/wave_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/connection/visuals/visuals_test_support.h"

namespace morvane {
namespace {

using testing::renderOnBlack;

using std::numbers::pi;

// The row where the line crosses a column: the brightest green there.
double lineRow(const QImage& image, int x) {
  int best = 0;
  double row = -1;
  for (int y = 0; y < image.height(); ++y) {
    const int green = qGreen(image.pixel(x, y));
    // The strict comparison keeps the topmost of equally bright rows; a column without green gives
    // -1.
    if (green > best) {
      best = green;
      row = y + 0.5;
    }
  }
  return row;
}

TEST(WavePainter, TheAmplitudeSetsTheWavesHeightAndCount) {
  struct Case {
    double amplitude;
    double waves;
    double share;  // main amplitude over the strip's height
  };
  const QSize size(400, 34);
  for (const Case c : {Case{0, 2.5, 0.0836}, Case{1, 6.5, 0.38}}) {
    const WavePainter painter{.phase = 0, .amplitude = c.amplitude};
    EXPECT_NEAR(painter.cycles(), c.waves, 1e-12);
    EXPECT_NEAR(painter.mainAmplitude(size.height()), c.share * size.height(), 1e-12);
    const QImage image = renderOnBlack(painter, size);
    const double m = c.share * size.height();
    for (int x = 4; x < size.width() - 4; x += 6) {
      // The column is read at its pixel's centre, matching the half added to the row in lineRow().
      const double u = (x + 0.5) / size.width() * c.waves;
      const double y = 0.5 * size.height() + m * std::sin(2 * pi * u) + 0.3 * m * std::sin(4 * pi * u);
      if (y < 1 || y > size.height() - 1) continue;  // cut off by the strip's edges
      EXPECT_NEAR(lineRow(image, x), y, 1.5) << "amplitude " << c.amplitude << ", x " << x;
    }
  }
}

TEST(WavePainter, FillsUnderTheLineFadingDownwards) {
  const WavePainter painter{.phase = 0.25, .amplitude = 0};
  const QImage image = renderOnBlack(painter, {400, 34});
  // Here u is 1.25 and the line lies near y = 17 + 0.3 x 2.84 x 0.71, about 17.6, so row 0 is
  // above it and rows 24 and 29 are in the fill.
  EXPECT_EQ(qGreen(image.pixel(200, 0)), 0);  // above the line
  const int upper = qGreen(image.pixel(200, 24));
  const int lower = qGreen(image.pixel(200, 29));
  EXPECT_GT(upper, lower);
  EXPECT_GT(lower, 0);
  EXPECT_TRUE(painter.shouldRepaint(WavePainter{.phase = 0.5, .amplitude = 0}));
  EXPECT_TRUE(painter.shouldRepaint(WavePainter{.phase = 0.25, .amplitude = 0.1}));
  EXPECT_FALSE(painter.shouldRepaint(painter));
}

}  // namespace
}  // namespace morvane
