#pragma once

#include <QAbstractButton>

#include "toolkit/ui/controls/state_layer.h"

namespace toolkit::ui {

// What every painted button shares: a click cursor, hover repaints, the state
// layer's inputs, the focus ring only for keyboard focus, activation by
// Enter and Return besides Qt's Space, and accessible actions that click it
// (AccessibleButton). Focus, Space and disabled handling stay Qt's own.
class ButtonBase : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ButtonBase(QWidget* parent = nullptr);

 protected:
  InteractionState interaction() const;
  bool showsFocusRing() const { return hasFocus() && keyboardFocus_; }

  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool keyboardFocus_ = false;
};

// Whether the key activates a focused control, as Space does.
bool isActivationKey(int key);

}  // namespace toolkit::ui
