/*
 * Turns plain arrow presses into screen directions; an empty result tells the caller to leave the
 * key alone.
 */
#include "toolkit/ui/focus/focus_direction.h"

#include <QKeyEvent>

namespace toolkit::ui {

std::optional<FocusDirection> focusDirectionOf(const QKeyEvent& event) {
  // The keypad flag is ignored because macOS sets it on ordinary arrow keys.
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Left:
      return FocusDirection::Left;
    case Qt::Key_Right:
      return FocusDirection::Right;
    case Qt::Key_Up:
      return FocusDirection::Up;
    case Qt::Key_Down:
      return FocusDirection::Down;
    default:
      return std::nullopt;
  }
}

bool isHorizontal(FocusDirection direction) {
  return direction == FocusDirection::Left || direction == FocusDirection::Right;
}

}  // namespace toolkit::ui
