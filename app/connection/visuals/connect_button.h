#pragma once

#include <QColor>
#include <functional>

#include "app/connection/visuals/connect_ring_painter.h"
#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/controls/button_base.h"

namespace morvane {

// The round connect button: a 312 x 312 area painted with the ring, whose
// four animations follow the connection, on a canvas reaching kReach further
// on every side for the outer ripples. A tap (or Space, Enter) anywhere in
// the area runs the tap action; without one, taps do nothing and the button
// is disabled.
class ConnectButton final : public toolkit::ui::ButtonBase {
  Q_OBJECT

 public:
  explicit ConnectButton(QWidget* parent = nullptr);

  // Moves the animations when connected or busy differ from before.
  void setState(bool connected, bool busy, const QColor& colour);
  void setOnTap(std::function<void()> onTap);

  bool isConnected() const { return connected_; }
  bool isBusy() const { return busy_; }

  // What the button paints now.
  ConnectRingPainter ringPainter() const;

  QSize sizeHint() const override { return {kSide + 2 * kReach, kSide + 2 * kReach}; }
  static constexpr int kSide = 312;
  // The widest ripple's radius and half its stroke beyond the area's 156.
  static constexpr int kReach = 20;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  void follow();

  bool connected_ = false;
  bool busy_ = false;
  QColor colour_;
  std::function<void()> onTap_;
  toolkit::ui::AnimationController progress_;
  toolkit::ui::AnimationController ripple_;
  toolkit::ui::AnimationController spin_;
  toolkit::ui::AnimationController orbit_;
};

}  // namespace morvane
