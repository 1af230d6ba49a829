#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace morvane {

// Three slow, soft colour blobs behind the whole speed-test screen, swaying
// with the spin: one in the phase's colour, one indigo, one cyan. With a
// blur, as frosted glass shows them.
struct GlowBlobsPainter {
  double spin = 0;  // 0..1
  QColor colour{};
  double blurSigma = 0;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const GlowBlobsPainter& old) const {
    return spin != old.spin || colour != old.colour || blurSigma != old.blurSigma;
  }
};

}  // namespace morvane
