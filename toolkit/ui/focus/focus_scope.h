#pragma once

class QWidget;

namespace toolkit::ui {

// A focus scope (a modal dialog, a sheet, a drawer) keeps the arrow keys
// inside itself while it is shown: what lies under its scrim is out of reach.
void markAsFocusScope(QWidget* widget);
bool isFocusScope(const QWidget* widget);

// The topmost shown focus scope of `window`, or null when none is shown.
QWidget* activeFocusScope(QWidget* window);

}  // namespace toolkit::ui
