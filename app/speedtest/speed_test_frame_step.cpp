/*
 * Advances the SpeedTestState by one frame. The rate is smoothed first because the chart sample,
 * the particles and the mark count all read the new value.
 */
#include "app/speedtest/speed_test_frame_step.h"

#include <cmath>

#include "app/speedtest/gauge_fraction.h"

namespace morvane {

bool speedTestFrameStep(SpeedTestState& state, qint64 now) {
  const double shown = state.displayedMbps;
  double next = shown + (state.targetMbps - shown) * 0.16;
  // A step under 0.02 means a gap under 0.125; without the snap the rate would only creep towards
  // its target.
  if (std::abs(next - shown) < 0.02) next = state.targetMbps;
  state.displayedMbps = next;

  const bool transfer = state.phase == SpeedTestPhase::download || state.phase == SpeedTestPhase::upload;
  if (transfer && now - state.lastSampleAt >= kHistorySampleMs) {
    state.lastSampleAt = now;
    state.history.push_back(state.displayedMbps);
    if (state.history.size() > kHistoryLimit) state.history.erase(state.history.begin());
  }

  if (state.particles.empty()) state.particles = makeGaugeParticles(state.random);
  advanceParticles(state.particles, state.displayedMbps, state.phase, state.random);

  int passed = 0;
  // Counting starts at index 1, and a rate exactly on a mark has not passed it.
  for (std::size_t j = 1; j < speedMarks.size() && state.displayedMbps > speedMarks[j]; ++j) ++passed;
  const bool further = passed > state.markIndex;
  // Stored when the count falls too, so climbing past a mark again reports it again.
  state.markIndex = passed;
  return further;
}

}  // namespace morvane
