/*
 * Paints the button from the struct's values, back to front: shadow, gradient bar with gloss and
 * state layer, border, focus ring, then the spinner or the glyph and label. The bar takes the top
 * barHeight of the given size and the shadow spreads below it. Nothing is kept between calls, and
 * the outer save() and restore() give the caller its painter back unchanged.
 */
#include "app/components/primary_button_painter.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "app/components/component_colours.h"
#include "toolkit/ui/controls/button_content.h"
#include "toolkit/ui/controls/circular_progress_painter.h"
#include "toolkit/ui/paint/blurred_mask_cache.h"
#include "toolkit/ui/paint/gaussian_glow.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

// The shape loses 2 at top and bottom and moves down by 8, so under a bar of 54 it ends at 60. The
// blur adds 22 and ends at 82, within the 84 that kShadowRoom allows; raise that too if these
// grow.
constexpr double kShadowBlur = 22;
constexpr double kShadowSpread = -2;
constexpr double kShadowOffset = 8;
constexpr double kShadowOpacity = 0.45;

QColor white(double opacity) {
  QColor colour(Qt::white);
  colour.setAlphaF(float(opacity));
  return colour;
}

}  // namespace

QFont PrimaryButtonPainter::labelFont(double textScale) {
  QFont font(toolkit::ui::fonts::inter);
  // Whole pixels, and at least 1 because Qt rejects a size of 0. A scale of 1.25 gives 20.
  font.setPixelSize(std::max(1, int(std::lround(16 * textScale))));
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
  return font;
}

void PrimaryButtonPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Multiplied in, so an opacity already set by the caller still counts.
  painter.setOpacity(painter.opacity() * opacity);
  const QRectF bar(0, 0, size.width(), barHeight);
  QPainterPath shape;
  shape.addRoundedRect(bar, kCornerRadius, kCornerRadius);

  // The shadow's shape stays a blur's reach inside the sides.
  const double inset = kShadowBlur - kShadowSpread;
  // The inset is 22 + 2 = 24: a bar 300 wide gets a shape 252 wide, whose blur ends 2 short of
  // each side.
  const QRectF shadowRect = bar.adjusted(inset, -kShadowSpread, -inset, kShadowSpread).translated(0, kShadowOffset);
  // A bar of 48 or narrower leaves no shape to blur.
  if (shadowRect.width() > 0) {
    QPainterPath shadow;
    shadow.addRoundedRect(shadowRect, kCornerRadius, kCornerRadius);
    QColor shadowColour = component_colours::accent;
    shadowColour.setAlphaF(float(kShadowOpacity));
    toolkit::ui::BlurredMaskCache::paint(painter, shadow, Qt::NoPen, toolkit::ui::sigmaForBlurRadius(kShadowBlur),
                                         shadowColour);
  }

  // The clip rounds the corners of the three fills. It has to be lifted before the border, since
  // half of that pen's width lies outside the shape and would be cut off.
  painter.save();
  painter.setClipPath(shape);
  QLinearGradient fill(bar.topLeft(), bar.bottomRight());
  fill.setColorAt(0, QColor::fromRgb(0x22D3EE));
  fill.setColorAt(0.5, QColor::fromRgb(0x0EA5E9));
  fill.setColorAt(1, QColor::fromRgb(0x0369A1));
  painter.fillRect(bar, fill);
  QLinearGradient gloss(bar.topLeft(), bar.topLeft() + QPointF(0, kGlossHeight));
  gloss.setColorAt(0, white(0.22));
  gloss.setColorAt(1, white(0));
  painter.fillRect(QRectF(bar.left(), bar.top(), bar.width(), kGlossHeight), gloss);
  // Hover and press lighten the bar a little, as a state layer does.
  const double layer = pressed ? 0.12 : 0.08 * hovered;
  // A press outranks hover: 0.12 whatever the hover value, else up to 0.08.
  if (layer > 0) painter.fillRect(bar, white(layer));
  painter.restore();

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(white(0.18), 1));
  painter.drawPath(shape);
  if (focusRing) {
    painter.setPen(QPen(white(0.85), 2));
    // The radius shrinks by the same 2 as the sides, which keeps the ring parallel to the bar's
    // edge.
    painter.drawRoundedRect(bar.adjusted(2, 2, -2, -2), kCornerRadius - 2, kCornerRadius - 2);
  }

  if (loading) {
    QRectF spinner(0, 0, kSpinnerSize, kSpinnerSize);
    spinner.moveCenter(bar.center());
    const toolkit::ui::CircularProgressPainter ring{
        .value = std::nullopt, .phase = spinnerPhase, .colour = Qt::white, .strokeWidth = kSpinnerStroke};
    // The ring paints from the origin, so the painter moves to it; the last restore() moves it
    // back.
    painter.translate(spinner.topLeft());
    ring.paint(painter, spinner.size());
  } else {
    const toolkit::ui::ButtonContent content{.glyph = glyph,
                                             .glyphSize = kGlyphSize,
                                             .text = label,
                                             .font = font,
                                             .colour = Qt::white,
                                             .direction = direction};
    content.paint(painter, bar);
  }
  painter.restore();
}

}  // namespace morvane
