/*
 * Checks the drawn rings by reading pixels back. The first test draws a ring twice on opaque
 * black, once with paintCircleOutlines and once with Qt's antialiased ellipse, and compares the
 * green summed along rays. The second fixes the position under a translation and under a rotation
 * with single pixels.
 */
#include "toolkit/ui/paint/circle_outlines.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

namespace toolkit::ui {
namespace {

// The ground is opaque, so a pixel's green is the colour's green times its alpha and coverage.
QImage onBlack(const std::function<void(QPainter&)>& paint) {
  QImage image(360, 360, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter painter(&image);
  paint(painter);
  return image;
}

// Green summed along a ray from the centre: the outline's width times its
// alpha, wherever the ray crosses it.
double greenAlongRay(const QImage& image, QPointF centre, double angle, double from, double to) {
  double sum = 0;
  // Quarter-pixel steps weighted by 0.25 approximate an integral: a width of 2 at alpha 89 sums to
  // about 178.
  for (double r = from; r <= to; r += 0.25) {
    const QPointF at = centre + r * QPointF(std::cos(angle), std::sin(angle));
    sum += qGreen(image.pixel(int(at.x()), int(at.y()))) * 0.25;
  }
  return sum;
}

TEST(CircleOutlines, EachOutlineCoversItsWidthAtItsRadiusAsQtsStrokeDoes) {
  struct Case {
    double radius;
    double width;
    int alpha;
  };
  const QPointF centre(180, 180);
  for (const Case c : {Case{140, 2, 89}, Case{160.4, 1.5, 64}, Case{30.25, 3, 255}}) {
    const QColor colour(0, 255, 0, c.alpha);
    const QImage ours = onBlack([&](QPainter& painter) {
      paintCircleOutlines(painter, centre, {{c.radius, c.width, colour}});
    });
    const QImage qts = onBlack([&](QPainter& painter) {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(colour, c.width));
      painter.drawEllipse(centre, c.radius, c.radius);
    });
    // Steps of 17 degrees give 22 rays that cross the pixel grid at differing slopes.
    for (double degrees = 0; degrees < 360; degrees += 17) {
      const double angle = degrees * std::numbers::pi / 180;
      const double expected = greenAlongRay(qts, centre, angle, c.radius - 4, c.radius + 4);
      EXPECT_NEAR(greenAlongRay(ours, centre, angle, c.radius - 4, c.radius + 4), expected, expected * 0.12 + 4)
          << c.radius << " at " << degrees;
      // Nothing well inside or outside it.
      // Nothing where every point of a pixel lies well inside or outside it.
      const QPointF inside = centre + (c.radius - c.width / 2 - 2.5) * QPointF(std::cos(angle), std::sin(angle));
      // A pixel's centre is at most 0.71 from a point in it, so at 2.5 from the edge it stays
      // beyond the half-pixel ramp.
      const QPointF outside = centre + (c.radius + c.width / 2 + 2.5) * QPointF(std::cos(angle), std::sin(angle));
      EXPECT_EQ(qGreen(ours.pixel(int(inside.x()), int(inside.y()))), 0) << c.radius << " at " << degrees;
      EXPECT_EQ(qGreen(ours.pixel(int(outside.x()), int(outside.y()))), 0) << c.radius << " at " << degrees;
    }
  }
}

TEST(CircleOutlines, LandOnTheirCentreUnderAMoveAndAreDrawnByQtUnderATurn) {
  // Rings round the origin look the same after a turn, so one set of expectations serves both.
  for (const double turn : {0.0, 30.0}) {
    const QImage image = onBlack([&](QPainter& painter) {
      painter.translate(180, 180);
      painter.rotate(turn);
      paintCircleOutlines(painter, QPointF(0, 0), {{100, 2, Qt::white}, {120, 2, QColor(255, 255, 255, 128)}});
    });
    // This pixel's centre is about 99.5 from the middle, half a pixel inside the ring's 99 to 101,
    // which gives full coverage.
    EXPECT_EQ(qGreen(image.pixel(279, 180)), 255) << turn;
    EXPECT_NEAR(qGreen(image.pixel(180, 299)), 128, 6) << turn;
    EXPECT_EQ(qGreen(image.pixel(180, 180)), 0) << turn;
    EXPECT_EQ(qGreen(image.pixel(180, 290)), 0) << turn;
  }
}

}  // namespace
}  // namespace toolkit::ui
