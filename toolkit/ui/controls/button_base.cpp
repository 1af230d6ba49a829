/*
 * Gives the painted buttons their common setup, turns Return and Enter into clicks, and remembers
 * how the focus arrived so that interaction() can tell the painting code whether to show a ring.
 */
#include "toolkit/ui/controls/button_base.h"

#include <QKeyEvent>

#include "toolkit/ui/controls/accessible_controls.h"

namespace toolkit::ui {

ButtonBase::ButtonBase(QWidget* parent) : QAbstractButton(parent) {
  installControlsAccessibility();
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

InteractionState ButtonBase::interaction() const {
  return {.hovered = underMouse(), .pressed = isDown(), .keyboardFocused = showsFocusRing()};
}

void ButtonBase::focusInEvent(QFocusEvent* event) {
  // A window coming back to the front restores the focus as it was.
  if (event->reason() != Qt::ActiveWindowFocusReason) {
    keyboardFocus_ = toolkit::ui::showsFocusRing(event->reason());
  }
  QAbstractButton::focusInEvent(event);
}

void ButtonBase::focusOutEvent(QFocusEvent* event) {
  // The flag survives the window losing activation, so focusInEvent() finds it unchanged when the
  // window returns.
  if (event->reason() != Qt::ActiveWindowFocusReason) keyboardFocus_ = false;
  QAbstractButton::focusOutEvent(event);
}

void ButtonBase::keyPressEvent(QKeyEvent* event) {
  // Auto-repeat is left out so that a held key clicks once.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    click();
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

bool isActivationKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
         key == Qt::Key_Select;
}

}  // namespace toolkit::ui

#include "moc_button_base.cpp"
