#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

namespace morvane {

// The privacy score's ring: a full track circle, and over it an arc from
// twelve o'clock clockwise over `progress` of the turn, with round caps.
struct ScoreRingPainter {
  static constexpr double kInset = 8;
  static constexpr double kStroke = 10;

  double progress = 0;  // 0..1
  QColor colour;
  QColor trackColour;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ScoreRingPainter& old) const {
    return progress != old.progress || colour != old.colour;
  }
};

}  // namespace morvane
