#pragma once

#include <QColor>
#include <QWidget>

#include "toolkit/ui/animation/animation_controller.h"

namespace toolkit::ui {
class CircularProgress;
}

namespace morvane {

// The TV status card's round button: the ring in the status colour with the
// power sign, a spinner while busy, and a pulse swelling out of it every 2 s
// while connected. Keys are its card's business.
class PowerButton final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSide = 280;
  static constexpr std::chrono::milliseconds kPulsePeriod{2000};

  explicit PowerButton(QWidget* parent = nullptr);

  void setLook(bool connected, bool busy, const QColor& colour);
  bool isConnected() const { return connected_; }
  bool isBusy() const { return busy_; }
  QColor colour() const { return colour_; }
  double pulse() const { return pulse_.value(); }
  bool isPulsing() const { return pulse_.isAnimating(); }
  toolkit::ui::CircularProgress* spinner() const { return spinner_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool connected_ = false;
  bool busy_ = false;
  QColor colour_;
  toolkit::ui::AnimationController pulse_;
  toolkit::ui::CircularProgress* spinner_;
};

}  // namespace morvane
