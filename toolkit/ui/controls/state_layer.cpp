/*
 * Decides how strongly an interaction tints a control and whether focus is drawn, and paints both
 * effects over a rounded shape. The paint functions save and restore the painter, so callers keep
 * their own pen, brush and hints.
 */
#include "toolkit/ui/controls/state_layer.h"

#include <QPainter>
#include <QPainterPath>

namespace toolkit::ui {

double InteractionState::stateLayerOpacity() const {
  // The strongest state wins and opacities do not add up: hovered and pressed together give 0.10,
  // not 0.18.
  if (pressed || keyboardFocused) return 0.10;
  if (hovered) return 0.08;
  return 0;
}

bool showsFocusRing(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      return true;
  }
}

void paintFocusRing(QPainter& painter, const QRectF& shape, double radius, const QColor& colour) {
  constexpr double kWidth = 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, kWidth));
  painter.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so moving in by half its width keeps the whole stroke inside the
  // shape.
  const double inset = kWidth / 2;
  const double innerRadius = std::max(0.0, radius - inset);
  painter.drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), innerRadius, innerRadius);
  painter.restore();
}

void paintStateLayer(QPainter& painter, const QRectF& shape, double radius, const QColor& content,
                     const InteractionState& state) {
  const double opacity = state.stateLayerOpacity();
  if (opacity <= 0) return;
  QColor layer = content;
  layer.setAlphaF(float(content.alphaF() * opacity));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(layer);
  painter.drawRoundedRect(shape, radius, radius);
  painter.restore();
}

}  // namespace toolkit::ui
