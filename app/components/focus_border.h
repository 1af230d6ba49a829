#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace morvane {

// The focus look of the two focus wrappers around their child's box: a
// rounded border, and for the card a glow outside it, both faded in by
// shown (0..1). Pure: the widgets own the animation.
struct FocusBorderPainter {
  QRectF box;
  double radius = 12;
  QColor colour;
  double width = 0;
  double glowBlur = 0;
  double glowSpread = 0;
  double glowOpacity = 0;
  double shown = 0;

  void paint(QPainter& painter) const;
};

}  // namespace morvane
