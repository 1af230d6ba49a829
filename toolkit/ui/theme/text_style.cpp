/*
 * Turns a text style into a QFont and scales or blends styles, keeping sizes fractional until the
 * font is made.
 */
#include "toolkit/ui/theme/text_style.h"

#include <algorithm>
#include <cmath>

#include "toolkit/ui/theme/bundled_fonts.h"
#include "toolkit/ui/theme/lerp.h"

namespace toolkit::ui {

// A QFont has no place for colour or line height, so whoever paints must apply these separately.
QFont TextStyle::font() const {
  QFont font;
  // Qt does not take the emoji family from fontconfig: name it after ours.
  font.setFamilies({family, fonts::notoColorEmoji});
  // Qt takes whole pixel sizes above 0 only: 17.5 gives 18, and 0.3 rounds to 0 and is raised to
  // 1.
  font.setPixelSize(std::max(1, int(std::lround(size))));
  font.setWeight(QFont::Weight(weight));
  font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}

TextStyle TextStyle::scaled(double factor) const {
  TextStyle style = *this;
  style.size *= factor;
  style.letterSpacing *= factor;
  style.lineHeight *= factor;
  return style;
}

// Weights 400 and 700 at t = 0.5 give 550, which rounds to 600; the family switches at the same
// point.
TextStyle TextStyle::lerp(const TextStyle& a, const TextStyle& b, double t) {
  using toolkit::ui::lerp;
  return {
      .family = t < 0.5 ? a.family : b.family,
      .size = lerp(a.size, b.size, t),
      // Weights come in steps of 100.
      .weight = int(std::lround(lerp(a.weight, b.weight, t) / 100)) * 100,
      .letterSpacing = lerp(a.letterSpacing, b.letterSpacing, t),
      .lineHeight = lerp(a.lineHeight, b.lineHeight, t),
      .colour = lerp(a.colour, b.colour, t),
  };
}

}  // namespace toolkit::ui
