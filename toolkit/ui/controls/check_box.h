#pragma once

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/controls/button_base.h"

namespace toolkit::ui {

// Material 3's check box: an 18 x 18 box that fills with the check colour
// (the theme's primary unless set) and draws its tick when checked. It draws
// no label: a row places its own. A checkable button, accessible as a check
// box; give it an accessible name (or a text, which it does not draw). It
// keeps working when made as small as 22 x 22.
class CheckBox : public ButtonBase {
  Q_OBJECT

 public:
  explicit CheckBox(QWidget* parent = nullptr);

  // Invalid (the default): the theme's primary.
  void setCheckedColour(const QColor& colour);
  QColor checkedColour() const { return checkedColour_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(bool checked);

  QColor checkedColour_;
  AnimationController check_;
};

}  // namespace toolkit::ui
