#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <functional>

namespace toolkit::ui {

// One pending wake-up on a monotonic clock. What waits for a time (a snack
// bar's hide time) uses this, so that tests can drive time by hand.
class DeadlineTimer {
 public:
  using Time = std::chrono::milliseconds;

  virtual ~DeadlineTimer() = default;

  virtual Time now() const = 0;
  // Calls `callback` once `deadline` is reached; replaces an earlier wake-up.
  virtual void wakeAt(Time deadline, std::function<void()> callback) = 0;
  virtual void cancel() = 0;
};

// On the system's monotonic clock, with one single-shot Qt timer.
class SystemDeadlineTimer final : public DeadlineTimer {
 public:
  SystemDeadlineTimer();

  Time now() const override;
  void wakeAt(Time deadline, std::function<void()> callback) override;
  void cancel() override;

 private:
  QElapsedTimer elapsed_;
  QTimer timer_;
  std::function<void()> callback_;
};

}  // namespace toolkit::ui
