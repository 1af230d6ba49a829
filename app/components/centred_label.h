#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include "toolkit/ui/theme/text_style.h"

namespace morvane {

// A wrapped, centred line of text, as the start screens show their titles.
QLabel* centredLabel(const QString& text, QWidget* parent);

// Gives a label the font of a text role and a colour of its own.
void styleLabel(QLabel* label, const toolkit::ui::TextStyle& style, const QColor& colour);

}  // namespace morvane
