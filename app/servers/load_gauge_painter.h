#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QSizeF>

namespace morvane {

// A location's load: the rounded percentage over a thin bar filled to it,
// both in the load's colour, on a faint track. Pure.
struct LoadGaugePainter {
  static constexpr double kBarHeight = 4;

  double percent = 0;
  QColor track;
  QFont font;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const LoadGaugePainter& old) const;
};

}  // namespace morvane
