#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

class QPainter;

namespace morvane {

// A caption laid along the lower part of a circle around the canvas's
// centre, centred on the circle's lowest point and reading left to right,
// each letter upright with its top towards the centre. Characters are
// user-perceived ones (grapheme clusters), so an accent stays on its letter.
struct CircularLabelPainter {
  QString text{};
  QColor colour{};
  double radius = 136;
  // The theme's font family.
  QString fontFamily = QStringLiteral("Inter");

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const CircularLabelPainter& old) const;

  QFont font() const;
};

}  // namespace morvane
