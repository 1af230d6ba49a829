/*
 * Paints the ring on a transparent 200 x 200 image and checks single pixels of it. onRing turns an
 * angle into a pixel on the ring's centre line, so a test can say which angles must show the arc
 * and which the track. Alpha 0 marks places that no stroke reached.
 */
#include "app/privacy/score_ring_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

namespace morvane {
namespace {

const QColor kBand = QColor::fromRgb(0xEF4444);
const QColor kTrack = QColor::fromRgb(0x2040A0);

QImage painted(double progress) {
  QImage image(200, 200, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  ScoreRingPainter{progress, kBand, kTrack}.paint(painter, image.size());
  return image;
}

// The point on the ring's centre line at `degrees` clockwise from twelve o'clock.
QPoint onRing(double degrees) {
  const double radius = 100 - ScoreRingPainter::kInset;
  const double angle = degrees * std::numbers::pi / 180;
  // The image's y grows downwards, hence the minus before the cosine: 0 degrees gives (100, 8) and
  // 90 degrees gives (192, 100).
  return {int(std::lround(100 + radius * std::sin(angle))), int(std::lround(100 - radius * std::cos(angle)))};
}

TEST(ScoreRingPainterTest, TheArcRunsClockwiseFromTwelveOClockOverTheScore) {
  const QImage shot = painted(0.25);
  EXPECT_EQ(shot.pixelColor(onRing(0)), kBand);     // its start
  EXPECT_EQ(shot.pixelColor(onRing(45)), kBand);
  EXPECT_EQ(shot.pixelColor(onRing(88)), kBand);    // its end
  // The round cap reaches 5 pixels past the end, about 3 degrees at radius 92, so 105 and -15
  // degrees are well clear of it.
  EXPECT_EQ(shot.pixelColor(onRing(105)), kTrack);  // past the end: the track
  EXPECT_EQ(shot.pixelColor(onRing(180)), kTrack);
  EXPECT_EQ(shot.pixelColor(onRing(-15)), kTrack);  // counter-clockwise of the start
  EXPECT_EQ(shot.pixelColor(QPoint(100, 100)).alpha(), 0);  // not joined to the centre
  // Stroked 10 wide about the radius.
  EXPECT_EQ(shot.pixelColor(QPoint(100, 8 - 4)), kBand);
  // The centre line lies at y = 8 and the stroke covers 3 to 13, so 4 and 12 are inside and 15 is
  // not.
  EXPECT_EQ(shot.pixelColor(QPoint(100, 8 + 4)), kBand);
  EXPECT_EQ(shot.pixelColor(QPoint(100, 8 + 7)).alpha(), 0);
}

TEST(ScoreRingPainterTest, AtZeroOnlyTheTrackAndAtOneTheWholeRing) {
  const QImage none = painted(0);
  const QImage full = painted(1);
  for (const double degrees : {0.0, 90.0, 180.0, 270.0, 355.0}) {
    EXPECT_EQ(none.pixelColor(onRing(degrees)), kTrack) << degrees;
    EXPECT_EQ(full.pixelColor(onRing(degrees)), kBand) << degrees;
  }
}

TEST(ScoreRingPainterTest, RepaintsForAnotherProgressOrColourOnly) {
  const ScoreRingPainter old{0.5, kBand, kTrack};
  // Another track colour alone does not ask for a repaint.
  EXPECT_FALSE((ScoreRingPainter{0.5, kBand, Qt::white}).shouldRepaint(old));
  EXPECT_TRUE((ScoreRingPainter{0.67, kBand, kTrack}).shouldRepaint(old));
  EXPECT_TRUE((ScoreRingPainter{0.5, Qt::green, kTrack}).shouldRepaint(old));
}

}  // namespace
}  // namespace morvane
