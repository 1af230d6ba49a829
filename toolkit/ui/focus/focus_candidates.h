#pragma once

#include <QRectF>
#include <vector>

#include "toolkit/ui/focus/focus_direction.h"

class QWidget;

namespace toolkit::ui {

// The widgets of `window` that the arrow keys may move focus to, in tree
// order: shown, enabled, reachable by keyboard, not a stand-in for another
// (a focus proxy) and not a container of other such widgets (a scroll area
// around a list of buttons is passed through, not stopped at). While a focus
// scope is shown, only the widgets inside the topmost one.
std::vector<QWidget*> focusCandidates(QWidget* window);

// Where `widget` lies in its window's coordinates.
QRectF rectInWindow(const QWidget* widget);

// The candidate nearest to `origin` (window coordinates) in `direction`, the
// first in tree order among equals; never `from` nor one of its ancestors.
// Null when nothing lies that way.
QWidget* nearestFocusCandidate(QWidget* window, const QWidget* from, const QRectF& origin,
                               FocusDirection direction);

}  // namespace toolkit::ui
