#pragma once

#include <QCoroTask>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

#include "app/speedtest/speed_measurements.h"
#include "app/speedtest/speed_test_state.h"

namespace morvane {

// The speed test behind its screen: the view state, the runs and the frame
// step. A run keeps the session alive until it ends on the phases' own time
// limits, also after the screen has closed; from then on nothing is redrawn
// and the phases are left where they are.
class SpeedTestSession : public std::enable_shared_from_this<SpeedTestSession> {
 public:
  static constexpr int kProbes = 8;
  static constexpr int kProbePort = 443;

  static std::shared_ptr<SpeedTestSession> create(std::unique_ptr<SpeedMeasurements> measurements,
                                                  QString resolverAddress);

  const SpeedTestState& state() const { return state_; }
  bool isRunning() const { return running_; }

  // Called after every change that shows; cleared by close().
  void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
  // The screen has gone: nothing more is drawn.
  void close();

  // Starts a run in the background unless one is running; false then.
  bool start();
  // One complete run: ping, download, upload, done.
  QCoro::Task<> runSpeedTest();

  // Shows the state as it is given (the screens gallery).
  void showState(SpeedTestState state);

  // One display frame (see speedTestFrameStep), at the session's clock.
  void frame();
  qint64 now() const { return clock_.elapsed(); }

 private:
  SpeedTestSession(std::unique_ptr<SpeedMeasurements> measurements, QString resolverAddress);

  void redraw();
  void enterTransfer(SpeedTestPhase phase);
  RateSink rateSink();

  std::unique_ptr<SpeedMeasurements> measurements_;
  QString resolverAddress_;
  QElapsedTimer clock_;
  SpeedTestState state_;
  std::function<void()> redraw_;
  bool shown_ = true;
  bool running_ = false;
};

}  // namespace morvane
