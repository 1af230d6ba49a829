#pragma once

#include <QWidget>

#include "app/speedtest/speed_gauge_painter.h"
#include "app/speedtest/speed_test_phase.h"

namespace morvane {

// The 320 x 320 gauge and what sits in its middle: the "GO" disc while
// idle, else the phase's name over the smoothed rate and "Mbps".
class SpeedGaugeView final : public QWidget {
 public:
  static constexpr int kSide = 320;

  struct Look {
    SpeedTestPhase phase = SpeedTestPhase::idle;
    double displayedMbps = 0;
    double pulse = 0;
    double spin = 0;
    std::vector<GaugeParticle> particles;
  };

  explicit SpeedGaugeView(QWidget* parent = nullptr);

  void setLook(Look look);
  const Look& look() const { return look_; }
  // The dial as it is drawn now.
  SpeedGaugePainter painter() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintGo(QPainter& painter) const;
  void paintRate(QPainter& painter) const;

  Look look_;
};

}  // namespace morvane
