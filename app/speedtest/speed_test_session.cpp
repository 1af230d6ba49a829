/*
 * Runs the ping, download and upload measurements one after another as a coroutine and gathers
 * their results in a single state. Measurements write only the target rate while they run; frame()
 * steps the state on the session's clock, and redraw() tells the screen about changes. Closing
 * cuts off the redraws and phase changes, not the run.
 */
#include "app/speedtest/speed_test_session.h"

#include "app/shell/state/spawn_detached.h"
#include "app/speedtest/latency_summary.h"
#include "app/speedtest/speed_test_frame_step.h"

namespace morvane {

std::shared_ptr<SpeedTestSession> SpeedTestSession::create(std::unique_ptr<SpeedMeasurements> measurements,
                                                           QString resolverAddress) {
  // The constructor is private, which rules out make_shared; shared ownership is needed for
  // shared_from_this().
  return std::shared_ptr<SpeedTestSession>(new SpeedTestSession(std::move(measurements), std::move(resolverAddress)));
}

SpeedTestSession::SpeedTestSession(std::unique_ptr<SpeedMeasurements> measurements, QString resolverAddress)
    : measurements_(std::move(measurements)), resolverAddress_(std::move(resolverAddress)) {
  clock_.start();
}

void SpeedTestSession::close() {
  shown_ = false;
  redraw_ = {};
}

void SpeedTestSession::redraw() {
  if (shown_ && redraw_) redraw_();
}

bool SpeedTestSession::start() {
  if (running_) return false;
  spawnDetached(runSpeedTest());
  return true;
}

RateSink SpeedTestSession::rateSink() {
  // Captures a bare this, which holds because the run that passes the sink on also keeps the
  // session alive.
  return [this](double mbps) { state_.targetMbps = mbps; };
}

void SpeedTestSession::enterTransfer(SpeedTestPhase phase) {
  state_.phase = phase;
  state_.targetMbps = 0;
  state_.history.clear();
  redraw();
}

QCoro::Task<> SpeedTestSession::runSpeedTest() {
  // Checked again here because a run can also be started without start().
  if (running_) co_return;
  // Held across every co_await, so the session survives the screen's release of it.
  const auto self = shared_from_this();
  // Set before the first co_await, so a second start during the wait is refused.
  running_ = true;
  state_.phase = SpeedTestPhase::ping;
  state_.targetMbps = 0;
  state_.downloadMbps.reset();
  state_.uploadMbps.reset();
  state_.pingMs.reset();
  state_.jitterMs.reset();
  state_.lossPercent.reset();
  state_.history.clear();
  redraw();
  state_.displayedMbps = 0;
  state_.markIndex = 0;
  // The start's haptic impulse: this platform has no haptics.

  std::vector<std::optional<int>> probes;
  for (int i = 0; i < kProbes; ++i) probes.push_back(co_await measurements_->probe(resolverAddress_, kProbePort));
  const LatencySummary latency = summarizeProbes(probes);
  state_.pingMs = latency.pingMs;
  state_.jitterMs = latency.jitterMs;
  state_.lossPercent = latency.lossPercent;

  if (shown_) {
    redraw();
    enterTransfer(SpeedTestPhase::download);
  }
  state_.downloadMbps = co_await measurements_->measureDownload(rateSink());
  state_.targetMbps = 0;

  if (shown_) enterTransfer(SpeedTestPhase::upload);
  state_.uploadMbps = co_await measurements_->measureUpload(rateSink());
  state_.targetMbps = 0;

  if (shown_) {
    state_.phase = SpeedTestPhase::done;
    redraw();
  }
  // Cleared after the last redraw, so a start() from within that redraw is still refused.
  running_ = false;
}

void SpeedTestSession::showState(SpeedTestState state) {
  state_ = std::move(state);
  redraw();
}

void SpeedTestSession::frame() {
  // A passed mark's haptic impulse: this platform has no haptics.
  speedTestFrameStep(state_, now());
}

}  // namespace morvane
