#pragma once

#include <QWidget>

namespace morvane {

// The 92 x 92 "AGAIN" disc under the results card, in the cyan-to-blue
// gradient with a glow that follows the pulse.
class SpeedAgainButton final : public QWidget {
 public:
  static constexpr int kSide = 92;
  static constexpr double kGlowSigma = 12;
  // Room round the disc for its glow.
  static constexpr int kGlow = 40;

  explicit SpeedAgainButton(QWidget* parent = nullptr);

  void setPulse(double pulse);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double pulse_ = 0;
};

}  // namespace morvane
