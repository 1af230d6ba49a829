#include "app/speedtest/speed_gauge_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/speedtest/testing/gradient_colours.h"
#include "toolkit/ui/theme/lerp.h"

namespace morvane {
namespace {

constexpr double pi = std::numbers::pi;
using speedtest_testing::kBlue;
using speedtest_testing::kCyan;
constexpr double kR = 150;  // on the 320-wide gauge
const QPointF kCentre(160, 160);

QImage render(const SpeedGaugePainter& painter) {
  QImage image(320, 320, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter qp(&image);
  painter.paint(qp, {320, 320});
  return image;
}

// The pixel that holds the point.
QPoint at(double radius, double angle) {
  const QPointF point = kCentre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
  return {int(std::floor(point.x())), int(std::floor(point.y()))};
}

int brightestRed(const QImage& image, QPoint point) {
  int best = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) best = std::max(best, qRed(image.pixel(point + QPoint(dx, dy))));
  }
  return best;
}

double tickAngle(int j) { return (130 + 280 * j / 79.0) * pi / 180; }

TEST(SpeedGaugePainter, AtFraction0EveryTickIsUnpassedAndThereIsNoHead) {
  const QImage image = render({.fraction = 0, .first = kCyan, .second = kBlue});
  for (int j = 0; j < 80; ++j) {
    const bool major = j % 8 == 0;
    // White at alpha 46 or 20 over black.
    EXPECT_NEAR(brightestRed(image, at(kR - 6, tickAngle(j))), major ? 46 : 20, 3) << j;
    const QColor seen = image.pixelColor(at(kR - 6, tickAngle(j)));
    EXPECT_EQ(seen.red(), seen.blue()) << j;
  }
  const QColor start = image.pixelColor(at(kR - 8, tickAngle(0)));
  EXPECT_LT(start.red(), 60);
}

TEST(SpeedGaugePainter, AtFraction1EveryTickIsInTheGradientAndTheLastFiveGlow) {
  const QImage image = render({.fraction = 1, .first = kCyan, .second = kBlue});
  for (int j = 0; j < 80; ++j) {
    // The lines of the last ticks lie under their neighbours' glows.
    if (j <= 73) {
      const QColor expected = toolkit::ui::lerp(kCyan, kBlue, j / 79.0);
      const QColor seen = image.pixelColor(at(kR - 6, tickAngle(j)));
      EXPECT_NEAR(seen.red(), expected.red(), 2) << j;
      EXPECT_NEAR(seen.green(), expected.green(), 2) << j;
      EXPECT_NEAR(seen.blue(), expected.blue(), 2) << j;
    }
    // Just past the dial's ring, only a glow reaches.
    const int beyond = image.pixelColor(at(kR + 6, tickAngle(j))).blue();
    if (j >= 75) {
      EXPECT_GE(beyond, 20) << j;
    } else if (j <= 70) {
      EXPECT_LE(beyond, 2) << j;
    }
  }
  // The head at the end of the dial, radius R - 8.
  EXPECT_EQ(image.pixelColor(at(kR - 8, tickAngle(79))), QColor(Qt::white));
}

TEST(SpeedGaugePainter, TheHeadFollowsTheFraction) {
  const QImage image = render({.fraction = 0.5, .first = kCyan, .second = kBlue});
  EXPECT_EQ(image.pixelColor(at(kR - 8, 1.5 * pi)), QColor(Qt::white));  // 130 + 140 degrees: the top
  EXPECT_NE(image.pixelColor(at(kR - 8, tickAngle(79))), QColor(Qt::white));
}

TEST(SpeedGaugePainter, ParticlesLieBetweenTheInnerCircleAndTheDialWhileActive) {
  SpeedGaugePainter painter{.fraction = 0, .first = kCyan, .second = kBlue};
  // In the dial's gap at the bottom, where no tick is.
  painter.particles = {{.angle = pi / 2, .distance = 0.5, .size = 1}};
  EXPECT_EQ(qRed(render(painter).pixel(at(115, pi / 2))), 0);
  painter.active = true;
  const QImage image = render(painter);
  // Radius 86 + (R - 6 - 86) x 0.5, white at alpha 230 over its halo.
  EXPECT_GE(brightestRed(image, at(115, pi / 2)), 150);
  EXPECT_LE(qRed(image.pixel(at(105, pi / 2))), 40);
  EXPECT_LE(qRed(image.pixel(at(125, pi / 2))), 40);
}

TEST(SpeedGaugePainter, TheSpinnerTurnsOnlyWhileRunning) {
  SpeedGaugePainter painter{.fraction = 0, .first = kCyan, .second = kBlue, .spin = 0.25};
  // At spin 0.25 the spinner's brightest stroke is 0.7 x 15/16 past the bottom.
  const QPoint tip = at(kR - 3, pi / 2 + 0.7 * 15 / 16);
  EXPECT_EQ(qBlue(render(painter).pixel(tip)), 0);
  painter.running = true;
  EXPECT_GE(qBlue(render(painter).pixel(tip)), 90);
}

}  // namespace
}  // namespace morvane
