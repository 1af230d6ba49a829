/*
 * Paints a single glyph over a round state layer. The setters store a value and ask for a repaint;
 * paintEvent() then resolves the colour, the circle and the mirroring afresh, so theme and layout
 * direction are read at paint time.
 */
#include "toolkit/ui/controls/icon_button.h"

#include <QPainter>

#include "toolkit/ui/controls/disabled_opacity.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {

IconButton::IconButton(Glyph glyph, const QString& accessibleName, QWidget* parent)
    : ButtonBase(parent), glyph_(glyph) {
  setAccessibleName(accessibleName);
  setToolTip(accessibleName);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconButton::setGlyph(Glyph glyph) {
  glyph_ = glyph;
  // A repaint is enough, as the size hint is fixed and does not depend on the glyph.
  update();
}

void IconButton::setGlyphSize(double size) {
  glyphSize_ = size;
  update();
}

void IconButton::setColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void IconButton::setMirroredInRightToLeft(bool mirrored) {
  mirroredInRightToLeft_ = mirrored;
  update();
}

QSize IconButton::sizeHint() const { return {40, 40}; }

void IconButton::paintEvent(QPaintEvent*) {
  const ColourScheme& colours = themeOf(this).colours;
  const QColor colour = colour_.isValid() ? colour_ : colours.onSurfaceVariant;
  const double side = std::min(width(), height());
  // The largest circle that fits, centred: a 60 x 40 widget gets a 40 px circle starting at x 10.
  const QRectF circle(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Set before anything is drawn, so it dims the state layer and glyph alike.
  if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
  paintStateLayer(painter, circle, side / 2, colour, interaction());
  // Flips only when both hold: the glyph was marked as directional and the layout runs right to
  // left.
  paintGlyph(painter, circle, glyph_, glyphSize_, colour,
             mirroredInRightToLeft_ && layoutDirection() == Qt::RightToLeft);
  if (showsFocusRing()) paintFocusRing(painter, circle, side / 2, colours.secondary);
}

}  // namespace toolkit::ui

#include "moc_icon_button.cpp"
