#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace toolkit::ui {

// One symbol of the bundled Material icon font, by its code point.
struct Glyph {
  char32_t codePoint = 0;

  bool isNull() const { return codePoint == 0; }
  QString text() const;
  constexpr bool operator==(const Glyph&) const = default;
};

// The glyphs the controls draw themselves; screens name their own.
namespace glyphs {
inline constexpr Glyph visibility{0xe8f4};
inline constexpr Glyph visibilityOff{0xe8f5};
inline constexpr Glyph check{0xe5ca};
inline constexpr Glyph close{0xe5cd};
}  // namespace glyphs

// The icon font at a pixel size.
QFont glyphFont(double size);

// Draws the glyph centred in box, size pixels high; mirrored: flipped left to
// right, for glyphs that point along the reading direction (a back arrow).
void paintGlyph(QPainter& painter, const QRectF& box, Glyph glyph, double size, const QColor& colour,
                bool mirrored = false);

}  // namespace toolkit::ui
