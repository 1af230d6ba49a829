/*
 * Renders small strips on opaque black and compares pixels with values worked out from geometry. A
 * straight sloped line gives closed formulas for the strokes and the fill, a narrow spike tests
 * distances beside steep sides, and a last case checks the horizontal colour gradient.
 */
#include "toolkit/ui/paint/graph_strip.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "toolkit/ui/paint/soft_stroke.h"

namespace toolkit::ui {
namespace {

const QSize kStrip(200, 40);
constexpr double kSlope = 0.1;

// Falls from y = 14 at the left edge to 34 at the right, within the 40 rows.
double lineAt(double x) { return 14 + kSlope * x; }

QPolygonF slopedLine() {
  QPolygonF line;
  // 101 points on one straight line, the ends on the strip's edges, so the distance to the many
  // short segments equals that to a single line.
  for (double x = 0; x <= kStrip.width(); x += 2) line << QPointF(x, lineAt(x));
  return line;
}

QImage onBlack(const GraphStrip& graph) {
  QImage image(kStrip, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter painter(&image);
  paintGraphStrip(painter, QSizeF(kStrip), graph);
  return image;
}

TEST(GraphStrip, StrokesFollowTheBlurredCrossSectionAcrossTheLine) {
  // At ratio 1 their reaches are 4, 13.5 and 1.5, so the second uses the column-span distances and
  // the others the exact ones.
  for (const GraphStrip::Stroke stroke :
       {GraphStrip::Stroke{2, 1}, GraphStrip::Stroke{3, 4}, GraphStrip::Stroke{2, 0}}) {
    const QImage image = onBlack({.line = slopedLine(),
                                  .fillTop = Qt::transparent,
                                  .fillBottom = Qt::transparent,
                                  .lineLeft = Qt::green,
                                  .lineRight = Qt::green,
                                  .strokes = {stroke}});
    for (int x : {30, 100, 170}) {
      for (int y = 0; y < kStrip.height(); ++y) {
        // The vertical offset is divided by about 1.005 to get the distance at right angles to the
        // slope.
        const double across = (y + 0.5 - lineAt(x + 0.5)) / std::sqrt(1 + kSlope * kSlope);
        const double expected = stroke.sigma > 0 ? blurredStrokeProfile(across, stroke.width, stroke.sigma)
                                                 : std::clamp(stroke.width / 2 + 0.5 - std::abs(across), 0.0, 1.0);
        EXPECT_NEAR(qGreen(image.pixel(x, y)), 255 * expected, 2) << stroke.width << "/" << stroke.sigma << " at " << x
                                                                   << ", " << y;
      }
    }
  }
}

TEST(GraphStrip, FillsUnderTheLineWithItsGradientDownTheStrip) {
  const QImage image = onBlack({.line = slopedLine(),
                                .fillTop = QColor(0, 255, 0),
                                .fillBottom = QColor(0, 255, 0, 0),
                                .lineLeft = Qt::red,
                                .lineRight = Qt::blue,
                                .strokes = {}});
  for (int x : {10, 100, 190}) {
    const int line = int(lineAt(x));
    // Two rows above the line is already outside the half-pixel ramp of the fill's edge.
    EXPECT_EQ(image.pixel(x, line - 2), qRgb(0, 0, 0)) << x;
    for (int y = line + 2; y < kStrip.height(); ++y) {
      // The gradient is sampled at the row's centre: row 20 expects 255 * (1 - 20.5 / 40), about
      // 124.
      EXPECT_NEAR(qGreen(image.pixel(x, y)), 255 * (1 - (y + 0.5) / kStrip.height()), 2) << x << ", " << y;
    }
  }
}

TEST(GraphStrip, ASpikeKeepsItsStrokesWidthOnItsSteepSides) {
  // Up from 30 to 5 and back within four pixels.
  const QPolygonF spike{{0, 30}, {98, 30}, {100, 5}, {102, 30}, {200, 30}};
  const QImage image = onBlack({.line = spike,
                                .fillTop = Qt::transparent,
                                .fillBottom = Qt::transparent,
                                .lineLeft = Qt::green,
                                .lineRight = Qt::green,
                                .strokes = {{.width = 2, .sigma = 0}, {.width = 3, .sigma = 4}}});
  // The glow fades with the distance from the spike's side, as across a
  // straight line.
  for (int x : {104, 106, 110, 115}) {
    // At y = 20 the spike's right side is at x = 101.2, so column 104 is 3.3 away horizontally.
    // The factor 25 / hypot(2, 25) below turns that into the distance at right angles to the side.
    const double across = x + 0.5 - (100 + 2 * (20 - 5) / 25.0);
    const double expected = blurredStrokeProfile(across * 25 / std::hypot(2.0, 25.0), 3, 4);
    EXPECT_NEAR(qGreen(image.pixel(x, 20)), 255 * expected, 255 * 0.05 + 3) << x;
  }
  // This pixel's centre is about 0.4 from the right side, inside the crisp stroke's half width of
  // 1.
  EXPECT_GE(qGreen(image.pixel(100, 6)), 250);
  // Nearly 20 from the spike's side and 17.5 above the flat part, both past the glow's reach of
  // 13.5.
  EXPECT_EQ(qGreen(image.pixel(120, 12)), 0);
}

TEST(GraphStrip, TheLinesColourRunsAcrossTheStrip) {
  const QImage image = onBlack({.line = slopedLine(),
                                .fillTop = Qt::transparent,
                                .fillBottom = Qt::transparent,
                                .lineLeft = Qt::red,
                                .lineRight = Qt::blue,
                                .strokes = {{.width = 4, .sigma = 0}}});
  // Row 14 is centred 0.35 from the line, well within the half width of 2, so the pixel shows the
  // stroke's full colour.
  const QRgb left = image.pixel(1, int(lineAt(1.5)));
  const QRgb right = image.pixel(198, int(lineAt(198.5)));
  EXPECT_GE(qRed(left), 250);
  // At 1.5 of 200 the gradient has gone 0.75 % of the way, which leaves about 2 of 255 for the
  // other colour.
  EXPECT_LE(qBlue(left), 5);
  EXPECT_GE(qBlue(right), 250);
  EXPECT_LE(qRed(right), 5);
}

}  // namespace
}  // namespace toolkit::ui
