#pragma once

#include <QWidget>
#include <functional>

#include "app/components/activatable.h"
#include "toolkit/ui/animation/animation_controller.h"

namespace morvane {

// A card of the TV layouts, driven by a remote. Focusable (at once when
// autofocus); while it has focus: a violet border (3 wide, corner radius 12)
// and a violet glow outside it, faded over 150 ms. Keys while focused:
// Enter or Select runs onSelect and is used up, with or without onSelect; a
// held Enter or Select (key repeat) only takes the focus back to the card and
// passes on; the arrows, repeated or not, move the focus to the nearest
// focusable widget that way and are used up. Other keys pass on. The glow
// needs kGlowRoom round the card's box, which the widget includes. Accessible as a button named by the child's text.
class FocusableCard final : public QWidget, public Activatable {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kFadeDuration{150};
  static constexpr double kBorderWidth = 3;
  static constexpr double kRadius = 12;
  static constexpr int kGlowRoom = 24;

  // Takes ownership of child.
  FocusableCard(QWidget* child, std::function<void()> onSelect, bool autofocus = false, QWidget* parent = nullptr);

  bool isFocused() const { return focused_; }
  QWidget* child() const { return child_; }

  bool canActivate() const override { return true; }
  void activate() override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void setFocused(bool focused);

  QWidget* child_;
  std::function<void()> onSelect_;
  bool autofocus_;
  bool focused_ = false;
  toolkit::ui::AnimationController highlight_;
};

}  // namespace morvane
