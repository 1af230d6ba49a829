#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QString>
#include <optional>
#include <utility>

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

// A disc in a diagonal gradient of the two colours, the text centred on it
// in white.
void paintLabelledDisc(QPainter& painter, const QRectF& disc, std::pair<QColor, QColor> colours, const QFont& font,
                       const QString& text);

// The screen's frosted glass: white at 4 % with a white 8 % outline, over
// the blurred background the screen paints under it.
void paintFrostedGlass(QPainter& painter, const QPainterPath& glass);
// A pane's glass: its rect, inset half a pixel for the outline, rounded.
QPainterPath frostedGlass(const QRect& rect, double radius);

}  // namespace morvane
