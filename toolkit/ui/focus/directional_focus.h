#pragma once

#include <QObject>

#include "toolkit/ui/focus/focus_direction.h"

class QApplication;
class QKeyEvent;
class QWidget;

namespace toolkit::ui {

// Arrow keys move keyboard focus to the nearest focusable widget in that
// direction on screen (the way a TV remote is used), within the focused
// widget's window, then scroll every enclosing QScrollArea to show it.
// A line edit keeps Left and Right while its cursor can move that way, a
// multi-line editor every arrow its cursor can follow; at the edge the key
// moves focus on. A key that finds nothing in its direction is used up all
// the same: focus never jumps along the tab chain instead (as a push button
// would do with the arrow it is given).
// Focus moves with Qt::TabFocusReason, so styles and controls show their
// keyboard-focus highlight as for Tab.
class DirectionalFocus : public QObject {
  Q_OBJECT

 public:
  // Filters the application's key presses; installing again returns the
  // filter already there.
  static DirectionalFocus* install(QApplication& application);

  // A widget that uses the arrow keys itself (a list, a slider) keeps them,
  // for itself and for everything inside it.
  static void setOptedOut(QWidget* widget, bool optedOut = true);
  static bool isOptedOut(const QWidget* widget);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit DirectionalFocus(QObject* parent);

  bool handleArrow(QWidget* receiver, QKeyEvent* event, FocusDirection direction);
  bool lineEditTakes(QWidget* focus, const QKeyEvent& event);

  // True while a key is handed to a line edit from inside the filter.
  bool forwarding_ = false;
};

// Moves focus from `from` (or, when null, from the edge of `window` the
// direction starts at) to the nearest candidate in `direction` and scrolls it
// into view. False when nothing lies that way.
bool moveFocusInDirection(QWidget* window, QWidget* from, FocusDirection direction);

}  // namespace toolkit::ui
