#include "app/connection/visuals/circular_label_painter.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "app/connection/visuals/visuals_test_support.h"

namespace morvane {
namespace {

using testing::renderOnBlack;

// The bright pixels of a white text (the shadow stays well below half).
QRect brightBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qRed(image.pixel(x, y)) > 200) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

int brightInRow(const QImage& image, const QRect& bounds, int y) {
  int count = 0;
  for (int x = bounds.left(); x <= bounds.right(); ++x) count += qRed(image.pixel(x, y)) > 200;
  return count;
}

TEST(CircularLabelPainter, OneCharacterSitsUprightAtTheLowestPoint) {
  const CircularLabelPainter painter{.text = QStringLiteral("L"), .colour = Qt::white, .radius = 136};
  const QImage image = renderOnBlack(painter, {312, 312});
  const QRect bounds = brightBounds(image);
  ASSERT_FALSE(bounds.isEmpty());

  const QFontMetricsF metrics(painter.font());
  const double width = metrics.horizontalAdvance(QStringLiteral("L"));
  const double baseline = 156 + 136 - metrics.height() / 2 + metrics.ascent();
  const QRectF glyph = metrics.boundingRect(QStringLiteral("L"));
  // Laid out unrotated with its box centred on (156, 292).
  EXPECT_NEAR(bounds.left(), 156 - width / 2 + glyph.left(), 1.5);
  EXPECT_NEAR(bounds.bottom() + 1, baseline, 1.5);
  EXPECT_NEAR(bounds.top(), baseline - metrics.capHeight(), 1.5);
  // Upright: a tall stem with its foot at the bottom.
  EXPECT_GT(bounds.height(), bounds.width());
  EXPECT_GT(brightInRow(image, bounds, bounds.bottom()), 2 * brightInRow(image, bounds, bounds.top()));
  EXPECT_EQ(qRed(image.pixel(bounds.left(), bounds.center().y())), 255);
}

TEST(CircularLabelPainter, ATextIsCentredOnTheLowestPointAndFollowsTheCircle) {
  const CircularLabelPainter painter{.text = QStringLiteral("TAP TO CONNECT"), .colour = Qt::white, .radius = 136};
  const QImage image = renderOnBlack(painter, {312, 312});
  const QRect bounds = brightBounds(image);
  EXPECT_NEAR(bounds.center().x(), 156, 3);
  // The ends climb the circle: nothing bright right under the centre's
  // height, the ends higher than the middle.
  EXPECT_LT(bounds.bottom(), 312);
  EXPECT_LT(bounds.top(), 292 - 12);
}

TEST(CircularLabelPainter, AnEmptyTextPaintsNothing) {
  const QImage image = renderOnBlack(CircularLabelPainter{.text = {}, .colour = Qt::white}, {312, 312});
  EXPECT_TRUE(brightBounds(image).isEmpty());
  EXPECT_EQ(qRed(image.pixel(156, 292)), 0);
}

TEST(CircularLabelPainter, RepaintsOnTextColourAndRadius) {
  const CircularLabelPainter base{.text = QStringLiteral("A"), .colour = Qt::red, .radius = 136};
  EXPECT_FALSE(base.shouldRepaint(base));
  EXPECT_TRUE((CircularLabelPainter{.text = QStringLiteral("B"), .colour = Qt::red, .radius = 136}).shouldRepaint(base));
  EXPECT_TRUE((CircularLabelPainter{.text = QStringLiteral("A"), .colour = Qt::blue, .radius = 136}).shouldRepaint(base));
  EXPECT_TRUE((CircularLabelPainter{.text = QStringLiteral("A"), .colour = Qt::red, .radius = 120}).shouldRepaint(base));
}

}  // namespace
}  // namespace morvane
