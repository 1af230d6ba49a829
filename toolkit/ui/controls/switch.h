#pragma once

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/controls/button_base.h"

namespace toolkit::ui {

// Material 3's switch: a 52 x 32 track whose thumb slides to the end edge and
// grows when on (to the left in right-to-left layouts). A checkable button:
// a click, Space or Enter toggles it, and it is accessible as a check box
// with its checked state. Give it an accessible name (or a text, which it
// does not draw).
class Switch : public ButtonBase {
  Q_OBJECT

 public:
  explicit Switch(QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(bool checked);

  AnimationController position_;
};

}  // namespace toolkit::ui
