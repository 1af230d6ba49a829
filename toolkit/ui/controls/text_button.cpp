/*
 * Sizes and paints a text button from one ButtonContent value, which content() builds afresh from
 * the theme, the enabled state and the overrides. Both sizeHint() and paintEvent() go through it,
 * so measuring and drawing agree on font and glyph size. Setters that can change the size call
 * updateGeometry() as well as update(), while the colour setters just repaint.
 */
#include "toolkit/ui/controls/text_button.h"

#include <QPainter>
#include <cmath>

#include "toolkit/ui/controls/disabled_opacity.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

constexpr double kHorizontalPadding = 12;
constexpr double kMinHeight = 40;

}  // namespace

TextButton::TextButton(const QString& text, QWidget* parent) : ButtonBase(parent) {
  setText(text);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TextButton::setGlyph(Glyph glyph) {
  glyph_ = glyph;
  updateGeometry();
  update();
}

void TextButton::setColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void TextButton::setDisabledColour(const QColor& colour) {
  disabledColour_ = colour;
  update();
}

void TextButton::setTextStyle(std::optional<TextStyle> style) {
  textStyle_ = std::move(style);
  updateGeometry();
  update();
}

ButtonContent TextButton::content() const {
  const ThemeData& theme = themeOf(this);
  QColor colour = colour_.isValid() ? colour_ : theme.colours.primary;
  if (!isEnabled()) {
    // A colour given with setColour() does not carry over to the disabled state; without a
    // disabled colour of its own the button falls back to the theme's on-surface colour.
    if (disabledColour_.isValid()) {
      colour = disabledColour_;
    } else {
      colour = theme.colours.onSurface;
      colour.setAlphaF(float(kDisabledOpacity));
    }
  }
  const TextStyle& style = textStyle_ ? *textStyle_ : theme.text.labelLarge;
  // The glyph scales with the text and is rounded to a whole size: a style of size 14 gives 14 *
  // 1.3 = 18.2, so 18.
  return {.glyph = glyph_,
          .glyphSize = std::round(style.size * 1.3),
          .text = text(),
          .font = style.font(),
          .colour = colour,
          .direction = layoutDirection()};
}

QSize TextButton::sizeHint() const {
  const ButtonContent shown = content();
  const double width = shown.width() + 2 * kHorizontalPadding;
  // The text decides the height only once it is taller than 32, since 32 + 8 reaches the minimum
  // of 40.
  const double height = std::max(kMinHeight, shown.textHeight() + 8);
  // Rounds up first because toSize() rounds to the nearest integer: a width of 80.3 would become
  // 80 and cut into the content.
  return QSizeF(std::ceil(width), std::ceil(height)).toSize();
}

QSize TextButton::minimumSizeHint() const { return sizeHint(); }

void TextButton::paintEvent(QPaintEvent*) {
  const ThemeData& theme = themeOf(this);
  const ButtonContent shown = content();
  const QRectF shape = rect();
  const double radius = shape.height() / 2;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Painted before the content so that the text and glyph stay on top of it.
  paintStateLayer(painter, shape, radius, shown.colour, interaction());
  shown.paint(painter, shape.adjusted(kHorizontalPadding, 0, -kHorizontalPadding, 0));
  if (showsFocusRing()) paintFocusRing(painter, shape, radius, theme.colours.secondary);
}

}  // namespace toolkit::ui

#include "moc_text_button.cpp"
