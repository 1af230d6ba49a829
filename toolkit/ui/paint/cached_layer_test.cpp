/*
 * Checks that a cached layer looks like drawing directly and that the callback runs as seldom as
 * it should. Both tests wrap one scene in a counter: on a merely moved painter it must run once
 * for several frames, on a rotated one at every call.
 */
#include "toolkit/ui/paint/cached_layer.h"

#include <gtest/gtest.h>

#include <QConicalGradient>
#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>

namespace toolkit::ui {
namespace {

const QSize kCanvas(120, 120);

// Sets everything it relies on, since it runs on the test's painter as well as on the layer's
// fresh one. Translucent colours and fractional positions make the blending and antialiasing
// count.
void drawScene(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  QConicalGradient sweep(60, 60, 30);
  sweep.setColorAt(0, QColor(0, 255, 135));
  sweep.setColorAt(1, QColor(255, 45, 85, 90));
  painter.setPen(QPen(QBrush(sweep), 9, Qt::SolidLine, Qt::RoundCap));
  QPainterPath arc;
  arc.arcMoveTo(QRectF(15, 15, 90, 90), 200);
  arc.arcTo(QRectF(15, 15, 90, 90), 200, -250);
  painter.drawPath(arc);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 120));
  painter.drawEllipse(QPointF(60.3, 60.7), 20.2, 20.2);
}

// Leaves 20 pixels more than the canvas, enough for the offset of 10. The background is opaque, so
// comparing red, green and blue is sufficient.
QImage blank() {
  QImage image(kCanvas + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(15, 15, 26));
  return image;
}

int largestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

TEST(CachedLayer, IsDrawnOnceAndBlittedAsDrawingDirectlyWouldPaint) {
  QImage direct = blank();
  {
    QPainter painter(&direct);
    painter.translate(10, 10);
    drawScene(painter);
  }
  int drawn = 0;
  const auto draw = [&](QPainter& painter) {
    ++drawn;
    drawScene(painter);
  };
  for (int frame = 0; frame < 3; ++frame) {
    QImage layered = blank();
    {
      QPainter painter(&layered);
      painter.translate(10, 10);
      paintCachedLayer(painter, QStringLiteral("test.scene"), kCanvas, draw);
    }
    // Blending translucent parts into the layer first and onto the background later rounds
    // differently from painting directly, so small differences are allowed.
    EXPECT_LE(largestDifference(direct, layered), 2) << frame;
  }
  EXPECT_EQ(drawn, 1);
}

TEST(CachedLayer, DrawsDirectlyWhereABlitWouldNotLandExactly) {
  int drawn = 0;
  const auto draw = [&](QPainter& painter) {
    ++drawn;
    drawScene(painter);
  };
  QImage image = blank();
  QPainter painter(&image);
  painter.rotate(10);
  EXPECT_FALSE(blitsExactly(painter));
  paintCachedLayer(painter, QStringLiteral("test.turned"), kCanvas, draw);
  paintCachedLayer(painter, QStringLiteral("test.turned"), kCanvas, draw);
  EXPECT_EQ(drawn, 2);
  // With the rotation gone, the composition mode alone must rule out the blit.
  painter.resetTransform();
  painter.setCompositionMode(QPainter::CompositionMode_Plus);
  EXPECT_FALSE(blitsExactly(painter));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // A whole-pixel move on its own keeps the blit exact.
  painter.translate(3, 4);
  EXPECT_TRUE(blitsExactly(painter));
}

}  // namespace
}  // namespace toolkit::ui
