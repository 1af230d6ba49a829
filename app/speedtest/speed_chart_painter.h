#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>
#include <vector>

class QPainter;

namespace morvane {

// The history of the current phase's rate: a smooth line over a fading
// fill, with a glow and a bright end point.
struct SpeedChartPainter {
  std::vector<double> samples{};  // Mbit/s
  QColor first{};
  QColor second{};

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const SpeedChartPainter&) const { return true; }

  // The sample's height on the canvas; the scale never drops below 1 Mbit/s.
  double y(double sample, QSizeF size) const;
  QPainterPath line(QSizeF size) const;
};

}  // namespace morvane
