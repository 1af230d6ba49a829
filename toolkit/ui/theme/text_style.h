#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace toolkit::ui {

// How one kind of text looks. Sizes and letter spacing are in logical pixels.
struct TextStyle {
  QString family;
  double size = 14;
  int weight = 400;          // 100..900, as QFont::Weight
  double letterSpacing = 0;  // added between letters
  double lineHeight = 0;     // baseline to baseline; 0: the font's own
  QColor colour;

  // The font for QPainter: the family, then the bundled emoji font so that
  // emoji (flags) are drawn from it.
  QFont font() const;
  // Size, letter spacing and line height multiplied by factor.
  TextStyle scaled(double factor) const;

  static TextStyle lerp(const TextStyle& a, const TextStyle& b, double t);
  bool operator==(const TextStyle&) const = default;
};

}  // namespace toolkit::ui
