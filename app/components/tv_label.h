#pragma once

#include <QColor>
#include <QLabel>

namespace morvane {

// A label of the TV layouts: Inter at a pixel size and weight, in a colour.
QLabel* tvLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& colour,
                QWidget* parent = nullptr);
void setTvLabelColour(QLabel* label, const QColor& colour);

// A box with the TV card fill and outline.
void paintTvBox(QPainter& painter, const QRectF& box, double radius);

}  // namespace morvane
