#pragma once

#include <QColor>
#include <QSizeF>
#include <optional>

class QPainter;

namespace toolkit::ui {

// A ring that fills clockwise from the top to a value, or, without a value,
// an arc that chases itself round (phase 0..1 is one full cycle). Never
// mirrored: a ring reads the same in both directions.
struct CircularProgressPainter {
  // The indeterminate frame drawn under reduced motion: a still three-quarter arc.
  static constexpr double kStillPhase = 0.125;

  std::optional<double> value;
  double phase = 0;
  QColor colour;
  QColor trackColour = Qt::transparent;
  double strokeWidth = 4;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const CircularProgressPainter& old) const { return !(*this == old); }
  bool operator==(const CircularProgressPainter&) const = default;

  // The arc of the indeterminate cycle, in degrees clockwise from the top.
  struct Arc {
    double start = 0;
    double sweep = 0;
  };
  static Arc indeterminateArc(double phase);
};

}  // namespace toolkit::ui
