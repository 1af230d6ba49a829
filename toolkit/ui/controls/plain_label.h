#pragma once

#include <QLabel>

namespace toolkit::ui {

// A label that shows its text as it is, never as markup: a name from a
// server or the user's own input may hold angle brackets and ampersands,
// which Qt's labels would otherwise take for rich text.
QLabel* plainLabel(const QString& text = {}, QWidget* parent = nullptr);

}  // namespace toolkit::ui
