/*
 * Shapes a caption as one straight line, then bends that line round a circle glyph by glyph.
 * glyphs() does the geometry, turning pen positions along the line into angles and offsets;
 * paint() moves and turns the painter for each result and draws a blurred shadow with the glyph
 * over it. Shaping runs inside the cached layer's callback, so whatever alters the picture has to
 * be part of the layer's key.
 */
#include "app/connection/visuals/circular_label_painter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/connection/visuals/ring_geometry.h"
#include "toolkit/ui/paint/blurred_mask_cache.h"
#include "toolkit/ui/paint/cached_layer.h"
#include "toolkit/ui/paint/gaussian_glow.h"
#include "toolkit/ui/theme/text_style.h"

namespace morvane {
namespace {

constexpr double kShadowBlurRadius = 8;

struct ShapedGlyph {
  QRawFont font;
  quint32 index;
  QPointF position;
  bool advances;
};

}  // namespace

QFont CircularLabelPainter::font() const {
  return toolkit::ui::TextStyle{.family = fontFamily, .size = 13, .weight = 700, .letterSpacing = 1.0, .colour = colour}.font();
}

std::vector<CircularGlyph> CircularLabelPainter::glyphs() const {
  // A radius of zero or less has no circle to lay text on, and the angles below divide by it.
  if (text.isEmpty() || radius <= 0) return {};
  const QFont shown = font();
  // Shaped as one line, so letters join and bidi order is applied; glyphs
  // come back with pen positions in visual order.
  QTextLayout layout(text, shown);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return {};

  std::vector<ShapedGlyph> shaped;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(indexes);
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      // A glyph without a positive advance counts as a mark: it opens no slot of its own and later
      // joins a letter's.
      shaped.push_back({run.rawFont(), indexes[i], positions[i], advances[i].x() > 0});
    }
  }
  // Runs may arrive in another order than they stand on the line. The sort also leaves starts
  // ascending, which the binary search below needs; being stable, it keeps glyphs at equal x in
  // shaping order.
  std::ranges::stable_sort(shaped, {}, [](const ShapedGlyph& glyph) { return glyph.position.x(); });

  // A character's slot on the circle runs from its pen position to the next
  // character's (letter spacing included); marks take the slot they sit in.
  std::vector<double> starts;
  for (const ShapedGlyph& glyph : shaped) {
    if (glyph.advances) starts.push_back(glyph.position.x());
  }
  if (starts.empty()) return {};
  const double total = line.naturalTextWidth();
  const QFontMetricsF metrics(shown);
  // Puts the font's box, not its baseline, centrally on the circle: with height 16 and ascent 12
  // the baseline lies 4 below the point.
  const double baseline = -metrics.height() / 2 + metrics.ascent();
  const double r = radius;

  std::vector<CircularGlyph> placed;
  placed.reserve(shaped.size());
  for (const ShapedGlyph& glyph : shaped) {
    // Finds the last slot starting at or before the glyph. With starts 0, 10 and 22, a mark at 12
    // falls in slot 1, which runs from 10 to 22; its centre is 16 and the mark's x offset -4. A
    // glyph left of the first start takes slot 0.
    const auto after = std::ranges::upper_bound(starts, glyph.position.x());
    const std::size_t slot = after == starts.begin() ? 0 : static_cast<std::size_t>(after - starts.begin() - 1);
    // The last slot ends at the line's width, held to at least its own start so that it can't have
    // a negative width.
    const double end = slot + 1 < starts.size() ? starts[slot + 1] : std::max(total, starts[slot]);
    const double centre = (starts[slot] + end) / 2;
    // Arc length over radius gives the angle. As y grows downwards, larger angles lie further
    // left: with total 100 and radius 136, centre 0 lands about 0.37 radians left of the lowest
    // point and centre 50 exactly on it. Subtracting the line's ascent leaves only the glyph's own
    // vertical shift.
    placed.push_back({.font = glyph.font,
                      .index = glyph.index,
                      .angle = std::numbers::pi / 2 + total / (2 * r) - centre / r,
                      .offset = QPointF(glyph.position.x() - centre, baseline + glyph.position.y() - line.ascent())});
  }
  return placed;
}

void CircularLabelPainter::paint(QPainter& painter, QSizeF size) const {
  if (text.isEmpty() || radius <= 0) return;
  const QFont shown = font();
  const double sigma = toolkit::ui::sigmaForBlurRadius(kShadowBlurRadius);
  const QColor shadow = withOpacity(colour, 0.6);

  // A caption stays as it is for as long as its text: one picture of it,
  // blitted every frame of the ring beneath.
  const QString key = QStringLiteral("morvane.label:%1x%2/%3/%4/%5/%6")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(QString::number(colour.rgba64(), 16), shown.key())
                          .arg(radius, 0, 'g', 17)
                          .arg(text);
  toolkit::ui::paintCachedLayer(painter, key, size, [&](QPainter& on) {
    on.save();
    on.setRenderHint(QPainter::Antialiasing);
    on.setPen(colour);
    for (const CircularGlyph& glyph : glyphs()) {
      on.save();
      on.translate(size.width() / 2 + radius * std::cos(glyph.angle), size.height() / 2 + radius * std::sin(glyph.angle));
      // No turn at the lowest point; letters to its left tilt clockwise, those to its right the
      // other way, so their tops face the centre.
      on.rotate(degrees(glyph.angle - std::numbers::pi / 2));
      const QPainterPath outline = glyph.font.pathForGlyph(glyph.index).translated(glyph.offset);
      toolkit::ui::BlurredMaskCache::paint(on, outline, Qt::NoPen, sigma, shadow);
      QGlyphRun run;
      run.setRawFont(glyph.font);
      run.setGlyphIndexes({glyph.index});
      run.setPositions({glyph.offset});
      on.drawGlyphRun(QPointF(), run);
      on.restore();
    }
    on.restore();
  });
}

bool CircularLabelPainter::shouldRepaint(const CircularLabelPainter& old) const {
  return text != old.text || colour != old.colour || radius != old.radius;
}

}  // namespace morvane
