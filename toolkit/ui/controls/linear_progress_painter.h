#pragma once

#include <QColor>
#include <QSizeF>
#include <optional>

class QPainter;

namespace toolkit::ui {

// A bar that fills from the start edge to a value, or, without a value, two
// segments that sweep across it (phase 0..1 is one cycle). The start edge is
// the right one in right-to-left layouts.
struct LinearProgressPainter {
  // The indeterminate frame drawn under reduced motion: one still segment.
  static constexpr double kStillPhase = 0.3;

  std::optional<double> value;
  double phase = 0;
  QColor colour;
  QColor trackColour;
  bool rightToLeft = false;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const LinearProgressPainter& old) const { return !(*this == old); }
  bool operator==(const LinearProgressPainter&) const = default;

  // A filled part, as fractions of the width from the start edge.
  struct Segment {
    double from = 0;
    double to = 0;
    bool isEmpty() const { return to <= from; }
  };
  static Segment firstIndeterminateSegment(double phase);
  static Segment secondIndeterminateSegment(double phase);
};

}  // namespace toolkit::ui
