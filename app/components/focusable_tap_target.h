#pragma once

#include <QWidget>
#include <functional>

#include "app/components/activatable.h"
#include "toolkit/ui/animation/animation_controller.h"

namespace morvane {

// Makes a view (a link text, a small icon row) reachable and usable by
// keyboard or remote: focusable, a tap anywhere on it, Space, Enter or
// Select runs onTap, with the click cursor over it. Without onTap it is
// disabled. While it shows keyboard focus, an accent border (2.5 wide,
// corner radius 12) is drawn round the child, faded over 120 ms. Accessible
// as a button named by the child's text.
class FocusableTapTarget final : public QWidget, public Activatable {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kFadeDuration{120};
  static constexpr double kBorderWidth = 2.5;
  static constexpr int kMargin = 3;

  // Takes ownership of child.
  FocusableTapTarget(QWidget* child, std::function<void()> onTap, bool autofocus = false,
                     double borderRadius = 12, QWidget* parent = nullptr);

  // Whether the focus highlight shows.
  bool isFocused() const { return focused_; }
  QWidget* child() const { return child_; }

  bool canActivate() const override { return bool(onTap_); }
  void activate() override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void setFocused(bool focused);

  QWidget* child_;
  std::function<void()> onTap_;
  bool autofocus_;
  double borderRadius_;
  bool focused_ = false;
  bool pressed_ = false;
  toolkit::ui::AnimationController highlight_;
};

}  // namespace morvane
