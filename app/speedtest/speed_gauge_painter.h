#pragma once

#include <QColor>
#include <QSizeF>
#include <vector>

#include "app/speedtest/gauge_particle.h"

class QPainter;

namespace morvane {

// The speed test's 280-degree dial of 80 ticks, filled in the phase's
// colours up to the rate with a glowing head; particles stream across it
// while a transfer runs, and a spinner turns while any phase runs. Never
// mirrored.
struct SpeedGaugePainter {
  double fraction = 0;  // 0..1, from gaugeFraction
  QColor first{};
  QColor second{};
  double pulse = 0;  // 0..1
  double spin = 0;   // 0..1
  std::vector<GaugeParticle> particles{};
  bool active = false;
  bool running = false;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const SpeedGaugePainter&) const { return true; }

  static constexpr int kTicks = 80;
  static constexpr double kStartDegrees = 130;
  static constexpr double kSweepDegrees = 280;
};

}  // namespace morvane
