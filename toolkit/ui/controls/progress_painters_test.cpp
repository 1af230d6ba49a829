/*
 * Renders the progress painters into small off-screen images, without a widget or a clock, and
 * samples single pixels where the fill, the track or the bare background must show. The functions
 * that give the indeterminate arc and segments for a phase are checked as numbers instead, which
 * catches jumps too small to see in a pixel.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "toolkit/ui/controls/circular_progress_painter.h"
#include "toolkit/ui/controls/linear_progress_painter.h"

namespace toolkit::ui {
namespace {

const QColor kColour(0, 200, 255);
const QColor kTrack(40, 40, 60);
const QColor kBackground(Qt::black);

template <class Painter>
QImage render(const Painter& painter, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(kBackground);
  QPainter qp(&image);
  painter.paint(qp, QSizeF(size));
  return image;
}

// The point on a 100 x 100 ring of stroke 10 at an angle clockwise from the top.
QPoint onRing(double degrees) {
  // Radius 45 is the middle of the stroke: a stroke of 10 inside a 100 pixel box covers radii 40
  // to 50. The cosine is subtracted because y grows downwards, so 0 degrees gives (50, 5) and 90
  // degrees gives (95, 50).
  const double radians = degrees * M_PI / 180;
  return QPointF(50 + 45 * std::sin(radians), 50 - 45 * std::cos(radians)).toPoint();
}

TEST(CircularProgressPainterTest, FillsClockwiseFromTheTopOverTheTrack) {
  const CircularProgressPainter painter{
      .value = 0.25, .colour = kColour, .trackColour = kTrack, .strokeWidth = 10};
  const QImage image = render(painter, {100, 100});
  // A value of 0.25 fills the first 90 degrees, so 45 is lit while 135 and 300 show the track. The
  // centre lies inside the ring and stays unpainted.
  EXPECT_EQ(image.pixelColor(onRing(45)), kColour);
  EXPECT_EQ(image.pixelColor(onRing(135)), kTrack);
  EXPECT_EQ(image.pixelColor(onRing(300)), kTrack);
  EXPECT_EQ(image.pixelColor(50, 50), kBackground);
}

TEST(CircularProgressPainterTest, IndeterminateArcRunsOnWithoutJumps) {
  // Where one stroke hands over to the next, and where the cycle starts again.
  for (double boundary : {0.25, 0.5, 0.75, 1.0}) {
    const auto before = CircularProgressPainter::indeterminateArc(boundary - 1e-9);
    const auto after = CircularProgressPainter::indeterminateArc(boundary);
    // The remainder drops whole turns, so starts of 359.99995 and 0 degrees differ by 0.00005 and
    // not by almost 360.
    const double turn = std::remainder(before.start - after.start, 360);
    EXPECT_NEAR(turn, 0, 1e-4) << boundary;
    EXPECT_NEAR(before.sweep, after.sweep, 1e-4) << boundary;
  }
}

TEST(CircularProgressPainterTest, StillFrameIsAThreeQuarterArc) {
  const auto arc = CircularProgressPainter::indeterminateArc(CircularProgressPainter::kStillPhase);
  EXPECT_NEAR(arc.sweep, 275, 1e-6);
  const CircularProgressPainter painter{.value = std::nullopt,
                                        .phase = CircularProgressPainter::kStillPhase,
                                        .colour = kColour,
                                        .strokeWidth = 10};
  const QImage image = render(painter, {100, 100});
  int lit = 0;
  // Samples 36 points, 10 degrees apart. An arc of 275 degrees covers 27 or 28 of them; the bounds
  // allow one more either way for blended pixels at the ends.
  for (int degrees = 0; degrees < 360; degrees += 10) lit += image.pixelColor(onRing(degrees)) == kColour;
  EXPECT_GE(lit, 26);
  EXPECT_LE(lit, 29);
}

struct LinearCase {
  bool rightToLeft;
  int litX;
  int trackX;
};

class LinearProgressPainterTest : public testing::TestWithParam<LinearCase> {};

TEST_P(LinearProgressPainterTest, FillsFromTheStartEdge) {
  const LinearCase& c = GetParam();
  const LinearProgressPainter painter{
      .value = 0.5, .colour = kColour, .trackColour = kTrack, .rightToLeft = c.rightToLeft};
  // Half of 200 pixels ends at x = 100, so the sampled columns 50 and 150 sit in the middle of
  // each half, far from the blended boundary.
  const QImage image = render(painter, {200, 8});
  EXPECT_EQ(image.pixelColor(c.litX, 4), kColour);
  EXPECT_EQ(image.pixelColor(c.trackX, 4), kTrack);
}

INSTANTIATE_TEST_SUITE_P(Directions, LinearProgressPainterTest,
                         testing::Values(LinearCase{false, 50, 150}, LinearCase{true, 150, 50}));

TEST(LinearProgressPainterTest, IndeterminateSegmentsStayInsideTheBar) {
  for (int step = 0; step <= 100; ++step) {
    const double phase = step / 100.0;
    for (const auto& segment : {LinearProgressPainter::firstIndeterminateSegment(phase),
                                LinearProgressPainter::secondIndeterminateSegment(phase)}) {
      EXPECT_GE(segment.from, 0.0) << phase;
      EXPECT_LE(segment.to, 1.0) << phase;
      EXPECT_LE(segment.from, segment.to) << phase;
    }
  }
  // The loop above also accepts empty segments, so this makes sure the still phase has something
  // to draw.
  EXPECT_FALSE(
      LinearProgressPainter::firstIndeterminateSegment(LinearProgressPainter::kStillPhase).isEmpty());
}

}  // namespace
}  // namespace toolkit::ui
