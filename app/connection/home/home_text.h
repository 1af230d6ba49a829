#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace morvane {

// A font of the home screen at a size in logical pixels, grown by the
// platform's text scale.
QFont homeFont(const QWidget* widget, const QString& family, double size, int weight = 400);

// Text centred in box with a soft glow of its colour behind it. The glow is
// blurred once per text and font and kept.
void paintGlowingText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                      const QColor& colour, double glowSigma = 6);

}  // namespace morvane
