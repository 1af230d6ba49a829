#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace toolkit::ui {

// Material's state layer: the control's content colour laid over it, a little
// stronger for each interaction.
struct InteractionState {
  bool hovered = false;
  bool pressed = false;
  bool keyboardFocused = false;

  // 0 when idle; 0.08 hovered; 0.10 focused or pressed.
  double stateLayerOpacity() const;
};

// Whether focus that came for this reason shows the focus ring: keyboard and
// remote navigation do, a click does not.
bool showsFocusRing(Qt::FocusReason reason);

// The ring drawn along the inside of a rounded shape.
void paintFocusRing(QPainter& painter, const QRectF& shape, double radius, const QColor& colour);

// The state layer over a rounded shape.
void paintStateLayer(QPainter& painter, const QRectF& shape, double radius, const QColor& content,
                     const InteractionState& state);

}  // namespace toolkit::ui
