#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace morvane {

// A location's flag, drawn from the bundled colour-emoji font, centred on a
// round badge filling box. Pure.
struct FlagBadgePainter {
  QString country;  // the country code
  QColor fill;

  void paint(QPainter& painter, const QRectF& box) const;
};

}  // namespace morvane
