#pragma once

#include <QSizeF>

class QPainter;

namespace morvane {

// The home page's soft colour backdrop: a cyan glow from the top left and a
// violet one from the bottom right. It has no inputs and never changes.
struct BackdropGradientPainter {
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const BackdropGradientPainter&) const { return false; }
};

}  // namespace morvane
