#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

#include "app/speedtest/gauge_particle.h"
#include "app/speedtest/speed_test_phase.h"

namespace morvane {

// The speed-test screen's view state. Times are milliseconds on the
// session's clock, which starts with the screen.
struct SpeedTestState {
  SpeedTestPhase phase = SpeedTestPhase::idle;
  double targetMbps = 0;     // the latest measured rate
  double displayedMbps = 0;  // the smoothed rate that gauge, number and chart show
  std::vector<double> history;
  std::optional<double> downloadMbps;
  std::optional<double> uploadMbps;
  std::optional<int> pingMs;
  std::optional<int> jitterMs;
  std::optional<double> lossPercent;
  int markIndex = 0;
  qint64 lastSampleAt = 0;
  std::vector<GaugeParticle> particles;  // made on first use
  GaugeRandom random{std::random_device{}()};
};

}  // namespace morvane
