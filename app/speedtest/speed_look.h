#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace morvane {

// Whole milliseconds for display, "—" for none.
QString formatMilliseconds(std::optional<int> milliseconds);

// The colour at that opacity.
QColor glowOf(QColor colour, double opacity);

// A box placed for left to right, mirrored within a canvas of that width
// when the layout runs right to left.
QRectF placed(const QRectF& box, double width, Qt::LayoutDirection direction);
// Left or right alignment, mirrored likewise.
Qt::Alignment placed(Qt::Alignment alignment, Qt::LayoutDirection direction);

// The screen's frosted glass: white at 4 % over the glowing background,
// with a white 8 % outline.
void paintFrostedGlass(QPainter& painter, const QRectF& box, double radius);

}  // namespace morvane
