/*
 * Builds a picture of the speed test for each phase. stateOf() makes up the figures a run would
 * have gathered by that phase, and the shot pushes them into a session whose measurements return
 * nothing, advances it by one frame and refreshes the screen.
 */
#include "app/gallery/speed_test_shots.h"

#include <cmath>

#include "app/gallery/app_looks.h"
#include "app/gallery/home_shots.h"
#include "app/speedtest/speed_test_screen.h"

namespace morvane {
namespace {

// Measurements for a screen that never runs.
class NoMeasurements final : public SpeedMeasurements {
 public:
  QCoro::Task<std::optional<int>> probe(QString, int) override { co_return std::nullopt; }
  QCoro::Task<double> measureDownload(RateSink) override { co_return 0.0; }
  QCoro::Task<double> measureUpload(RateSink) override { co_return 0.0; }
};

// A rate that climbs and wavers, as a phase's chart shows it.
std::vector<double> history(double top, int samples) {
  std::vector<double> values;
  for (int i = 0; i < samples; ++i) {
    // Climbs from 0 at the first sample to about 0.63 at sample 12 and 0.99 at sample 63.
    const double rise = 1 - std::exp(-i / 12.0);
    // The sine adds or takes at most 5 percent, so a top of 87.4 stays below 91.8.
    values.push_back(top * rise * (1 + 0.05 * std::sin(i / 3.0)));
  }
  return values;
}

// Follows the order of a run: each phase returns early, and later ones keep the results set before
// them.
SpeedTestState stateOf(SpeedTestPhase phase) {
  SpeedTestState state;
  state.phase = phase;
  // A fixed seed makes the random draws repeat, so the pictures do not differ from run to run.
  state.random.seed(7);
  if (phase == SpeedTestPhase::idle || phase == SpeedTestPhase::ping) return state;
  state.pingMs = 14;
  state.jitterMs = 2;
  state.lossPercent = 0;
  if (phase == SpeedTestPhase::download) {
    // Target and displayed rate are equal, so the reading has no distance left to move.
    state.targetMbps = state.displayedMbps = 87.4;
    state.history = history(87.4, 64);
    return state;
  }
  // Final download result, set only once that phase is over; it need not equal the rate shown
  // during it.
  state.downloadMbps = 92.6;
  if (phase == SpeedTestPhase::upload) {
    state.targetMbps = state.displayedMbps = 23.8;
    state.history = history(23.8, 48);
    return state;
  }
  state.uploadMbps = 24.3;
  return state;
}

toolkit::ui::Shot speedTestShot(const QString& name, SpeedTestPhase phase) {
  return {QStringLiteral("speed-test-") + name, kTallPhoneShot,
          [phase](const toolkit::ui::ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            const auto session =
                SpeedTestSession::create(std::make_unique<NoMeasurements>(), QStringLiteral("192.0.2.53"));
            auto* screen = new SpeedTestScreen(shotRouter(), session);
            // The screen already holds the session here. The state must be in place before the
            // frame, and the refresh comes last to pick up both.
            session->showState(stateOf(phase));
            // One frame places the particles.
            session->frame();
            screen->refresh();
            return screen;
          }};
}

}  // namespace

void registerSpeedTestShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(speedTestShot(QStringLiteral("idle"), SpeedTestPhase::idle));
  registry.addShot(speedTestShot(QStringLiteral("ping"), SpeedTestPhase::ping));
  registry.addShot(speedTestShot(QStringLiteral("download"), SpeedTestPhase::download));
  registry.addShot(speedTestShot(QStringLiteral("upload"), SpeedTestPhase::upload));
  registry.addShot(speedTestShot(QStringLiteral("done"), SpeedTestPhase::done));
}

}  // namespace morvane
