#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include "toolkit/ui/controls/glyph.h"

class QPainter;

namespace toolkit::ui {

// A button's content: an optional glyph at the start, a gap, then the text,
// centred as one block. In right-to-left layouts the glyph's place mirrors,
// its shape does not.
struct ButtonContent {
  Glyph glyph;
  double glyphSize = 18;
  QString text;
  QFont font;
  QColor colour;
  Qt::LayoutDirection direction = Qt::LeftToRight;

  static constexpr double kGap = 8;

  double width() const;
  double textHeight() const;
  void paint(QPainter& painter, const QRectF& area) const;
};

}  // namespace toolkit::ui
