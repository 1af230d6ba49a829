#include "app/speedtest/speed_look.h"

#include <QPainter>

#include "app/speedtest/speed_test_colours.h"

namespace morvane {

QString formatMilliseconds(std::optional<int> milliseconds) {
  return milliseconds ? QString::number(*milliseconds) : QStringLiteral("—");
}

QColor glowOf(QColor colour, double opacity) {
  colour.setAlphaF(float(opacity));
  return colour;
}

void paintFrostedGlass(QPainter& painter, const QRectF& box, double radius) {
  painter.save();
  painter.setPen(QPen(speed_colours::white(0.08), 1));
  painter.setBrush(speed_colours::white(0.04));
  painter.drawRoundedRect(box, radius, radius);
  painter.restore();
}

}  // namespace morvane
