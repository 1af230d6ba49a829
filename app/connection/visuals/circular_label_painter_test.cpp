#include "app/connection/visuals/circular_label_painter.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <numbers>
#include <vector>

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

// The glyph ids of a text shaped as one line, left to right on the page.
std::vector<quint32> shapedInOneLine(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  std::vector<std::pair<double, quint32>> laid;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) laid.emplace_back(run.positions()[i].x(), run.glyphIndexes()[i]);
  }
  std::ranges::stable_sort(laid, {}, &std::pair<double, quint32>::first);
  std::vector<quint32> ids;
  for (const auto& glyph : laid) ids.push_back(glyph.second);
  return ids;
}

// The painter's glyph ids from the circle's left end to its right end.
std::vector<quint32> onTheCircleLeftToRight(const CircularLabelPainter& painter) {
  std::vector<CircularGlyph> glyphs = painter.glyphs();
  std::ranges::stable_sort(glyphs, std::ranges::greater{}, &CircularGlyph::angle);
  std::vector<quint32> ids;
  for (const CircularGlyph& glyph : glyphs) ids.push_back(glyph.index);
  return ids;
}

class CircularLabelText : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(CircularLabelText, IsCentredOnTheLowestPointAndFollowsTheCircle) {
  const CircularLabelPainter painter{.text = QString::fromUtf16(GetParam()), .colour = Qt::white, .radius = 136};
  const QImage image = renderOnBlack(painter, {312, 312});
  const QRect bounds = brightBounds(image);
  EXPECT_NEAR(bounds.center().x(), 156, 3);
  // The ends climb the circle: nothing bright right under the centre's
  // height, the ends higher than the middle.
  EXPECT_LT(bounds.bottom(), 312);
  EXPECT_LT(bounds.top(), 292 - 12);
}

// The captions the ring shows in English and Arabic.
INSTANTIATE_TEST_SUITE_P(Captions, CircularLabelText,
                         ::testing::Values(u"TAP TO CONNECT", u"\u0627\u0636\u063A\u0637 \u0644\u0644\u0627\u062A\u0635\u0627\u0644"));

TEST(CircularLabelPainter, ArabicKeepsItsJoinsAndReadsRightToLeft) {
  // "اتصال": alef, teh, sad, alef, lam. Teh and sad join, so they take their
  // initial and medial forms, not the isolated ones.
  const QString word = QString::fromUtf16(u"\u0627\u062A\u0635\u0627\u0644");
  const CircularLabelPainter painter{.text = word, .colour = Qt::white, .radius = 136};
  const std::vector<quint32> whole = shapedInOneLine(word, painter.font());
  ASSERT_EQ(whole.size(), 5U);
  EXPECT_EQ(onTheCircleLeftToRight(painter), whole);

  std::vector<quint32> isolated;
  for (qsizetype i = word.size() - 1; i >= 0; --i) isolated.push_back(shapedInOneLine(word.mid(i, 1), painter.font()).front());
  EXPECT_NE(whole, isolated);
  // The first letter sits at the right end of the caption, the last at the left.
  EXPECT_EQ(onTheCircleLeftToRight(painter).back(), isolated.back());
  EXPECT_EQ(onTheCircleLeftToRight(painter).front(), isolated.front());
}

TEST(CircularLabelPainter, LatinLettersFollowEachOtherLeftToRightByTheirAdvances) {
  const CircularLabelPainter painter{.text = QStringLiteral("TAP"), .colour = Qt::white, .radius = 136};
  const std::vector<CircularGlyph> glyphs = painter.glyphs();
  ASSERT_EQ(glyphs.size(), 3U);
  EXPECT_EQ(onTheCircleLeftToRight(painter), shapedInOneLine(painter.text, painter.font()));
  EXPECT_GT(glyphs[0].angle, glyphs[1].angle);
  EXPECT_GT(glyphs[1].angle, glyphs[2].angle);
  // Centred on the lowest point: the middle letter's slot lies around pi / 2.
  const QFontMetricsF metrics(painter.font());
  const double total = metrics.horizontalAdvance(painter.text);
  EXPECT_NEAR(glyphs[0].angle - std::numbers::pi / 2, (total - metrics.horizontalAdvance(QStringLiteral("T"))) / (2 * 136), 0.02);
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
