#include "app/connection/visuals/connect_ring_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "app/connection/visuals/ring_geometry.h"
#include "app/connection/visuals/visuals_test_support.h"

namespace morvane {
namespace {

using testing::greenAround;
using testing::kGreen;
using testing::renderOnBlack;

using std::numbers::pi;
const QSize kCanvas(312, 312);
const QPointF kCentre(156, 156);
const QColor kTrack(255, 255, 255, 15);

QPoint at(double radius, double angle) { return pointOnCircle(kCentre, radius, angle).toPoint(); }

ConnectRingPainter ring(double progress) {
  return {.progress = progress, .ripple = 0.3, .colour = kGreen, .trackColour = kTrack};
}

TEST(ConnectRingPainter, NoProgressDrawsTheTrackAndNoHead) {
  const QImage image = renderOnBlack(ring(0), kCanvas);
  // Where the head of the least progress would sit: only the track's cap.
  const QRgb start = image.pixel(at(120, radians(140)));
  EXPECT_LE(qRed(start), 16);
  EXPECT_LE(qGreen(start), 16);
  // Along the track: white at 6 % over black, nothing of the bar.
  for (double degrees : {150.0, 270.0, 390.0}) {
    const QRgb track = image.pixel(at(120, radians(degrees)));
    EXPECT_NEAR(qRed(track), 15, 1) << degrees;
    EXPECT_NEAR(qGreen(track), 15, 1) << degrees;
  }
}

TEST(ConnectRingPainter, TheHeadSitsAtTheProgressOnRadius120) {
  for (double progress : {0.1, 0.25, 0.5, 0.9, 1.0}) {
    const QImage image = renderOnBlack(ring(progress), kCanvas);
    const double head = radians(140 + progress * 260);
    // The white dot: red appears nowhere else on a green ring.
    EXPECT_EQ(image.pixelColor(at(120, head)), QColor(Qt::white)) << progress;
    EXPECT_GE(qRed(image.pixel(at(120, head + 5.0 / 120))), 200) << progress;
    EXPECT_LE(qRed(image.pixel(at(120, head + 12.0 / 120))), 40) << progress;
    // The bar behind the head, brighter towards it.
    const QRgb behind = image.pixel(at(120, head - 30.0 / 120));
    EXPECT_LE(qRed(behind), 20) << progress;
    EXPECT_GE(qGreen(behind), 150) << progress;
    if (progress < 0.9) {
      // Well ahead of the head: the track and no more than the glow's tail.
      EXPECT_LE(qGreen(image.pixel(at(120, head + 0.6))), 30) << progress;
    }
  }
}

TEST(ConnectRingPainter, TicksLightUpOnlyWithin1point2RadiansBehindTheHead) {
  ConnectRingPainter painter = ring(0);
  painter.connected = true;
  painter.spin = 0.25;  // the head at the bottom, on tick 12
  painter.ripple = 0.45;  // both ripples beyond radius 149
  const QImage image = renderOnBlack(painter, kCanvas);
  const double head = pi / 2;
  for (int k = 0; k < ConnectRingPainter::kTicks; ++k) {
    const double angle = k / 48.0 * 2 * pi;
    const double behind = std::fmod(head - angle + 4 * pi, 2 * pi);
    const double o = std::max(0.0, 1 - behind / 1.2);
    const double alpha = std::lround(255 * std::min(1.0, o * 0.85 + 0.1)) / 255.0;
    if (behind > 0.75) {
      // Clear of the comet: the tick's base.
      EXPECT_NEAR(greenAround(image, at(138.5, angle)), 255 * alpha, 255 * alpha * 0.12 + 3) << k;
    }
    // Only lit ticks grow past radius 141.
    const double end = 141 + 5 * o;
    if (end >= 145) {
      EXPECT_NEAR(greenAround(image, at(143.5, angle)), 255 * alpha, 255 * alpha * 0.12 + 3) << k;
    } else if (end <= 142.5) {
      const QPointF outside = pointOnCircle(kCentre, 144.5, angle);
      EXPECT_LE(qGreen(image.pixel(int(outside.x()), int(outside.y()))), 3) << k;
    }
  }
}

TEST(ConnectRingPainter, ARippleFadedTo1PercentOrLessIsSkipped) {
  struct Case {
    bool busy;
    double ripple;
    bool drawn;
  };
  for (const Case c : {Case{false, 0.97, true}, Case{false, 0.972, false}, Case{true, 0.955, true},
                       Case{true, 0.962, false}}) {
    ConnectRingPainter painter = ring(0);
    painter.colour = Qt::white;
    painter.busy = c.busy;
    painter.ripple = c.ripple;
    const QImage image = renderOnBlack(painter, kCanvas);
    // Out along the diagonal, where only this ripple reaches.
    const double radius = 140 + c.ripple * (c.busy ? 24 : 34);
    const int seen = greenAround(image, at(radius, pi / 4));
    if (c.drawn) {
      EXPECT_GE(seen, 2) << c.ripple;
    } else {
      EXPECT_EQ(seen, 0) << c.ripple;
    }
  }
}

TEST(ConnectRingPainter, AStateAtRestDrawnFromItsPicturesLooksAsItsFirstFrame) {
  struct Case {
    double progress;
    bool busy;
    bool connected;
  };
  for (const Case c : {Case{0, false, false}, Case{0.4, true, false}, Case{1, false, true}}) {
    ConnectRingPainter painter = ring(c.progress);
    painter.busy = c.busy;
    painter.connected = c.connected;
    painter.spin = 0.3;
    // The first frame of a progress is drawn directly, later ones from the
    // picture of the still parts.
    const QImage first = renderOnBlack(painter, kCanvas);
    renderOnBlack(painter, kCanvas);
    const QImage later = renderOnBlack(painter, kCanvas);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
      for (int x = 0; x < first.width(); ++x) {
        const QRgb a = first.pixel(x, y);
        const QRgb b = later.pixel(x, y);
        largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))});
      }
    }
    EXPECT_LE(largest, 2) << c.progress;
  }
}

TEST(ConnectRingPainter, RepaintsOnTheAnimatedInputsColourAndConnected) {
  const ConnectRingPainter base = ring(0.5);
  EXPECT_FALSE(base.shouldRepaint(base));
  ConnectRingPainter other = base;
  other.busy = true;
  other.trackColour = Qt::red;
  EXPECT_FALSE(other.shouldRepaint(base));
  for (auto change : {+[](ConnectRingPainter& p) { p.progress = 0.6; }, +[](ConnectRingPainter& p) { p.ripple = 0.4; },
                      +[](ConnectRingPainter& p) { p.spin = 0.1; }, +[](ConnectRingPainter& p) { p.orbit = 0.1; },
                      +[](ConnectRingPainter& p) { p.colour = Qt::red; },
                      +[](ConnectRingPainter& p) { p.connected = true; }}) {
    ConnectRingPainter changed = base;
    change(changed);
    EXPECT_TRUE(changed.shouldRepaint(base));
  }
}

}  // namespace
}  // namespace morvane
