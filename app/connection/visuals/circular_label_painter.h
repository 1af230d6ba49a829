#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace morvane {

// One shaped glyph of a caption, placed on the circle: the glyph's box is
// centred on the point at `angle` (radians, pi / 2 the lowest point) and
// turned upright there; `offset` is the glyph's pen position in that turned
// frame, so marks keep their place on their letter.
struct CircularGlyph {
  QRawFont font;
  quint32 index = 0;
  double angle = 0;
  QPointF offset;
};

// A caption laid along the lower part of a circle around the canvas's
// centre, centred on the circle's lowest point, each letter upright with its
// top towards the centre. The text is shaped as a whole, so joined scripts
// keep their joins and right-to-left text reads right to left; each
// character (a run of glyphs with their marks) then sits on the circle by
// its advance.
struct CircularLabelPainter {
  QString text{};
  QColor colour{};
  double radius = 136;
  // The theme's font family.
  QString fontFamily = QStringLiteral("Inter");

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const CircularLabelPainter& old) const;

  QFont font() const;
  // The shaped glyphs in visual order, left to right.
  std::vector<CircularGlyph> glyphs() const;
};

}  // namespace morvane
