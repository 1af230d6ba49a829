#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "toolkit/ui/overlay/deadline_timer.h"

namespace toolkit::ui {

// Time that moves only when the test says so.
class ManualDeadlineTimer final : public DeadlineTimer {
 public:
  Time now() const override { return now_; }
  void wakeAt(Time deadline, std::function<void()> callback) override {
    deadline_ = deadline;
    callback_ = std::move(callback);
  }
  void cancel() override {
    deadline_.reset();
    callback_ = nullptr;
  }

  // The one pending wake-up, if any.
  std::optional<Time> deadline() const { return deadline_; }

  // Moves time on to `at`, waking what falls due on the way at its own time.
  void advanceTo(Time at) {
    while (deadline_ && *deadline_ <= at) {
      now_ = *deadline_;
      deadline_.reset();
      auto callback = std::move(callback_);
      callback_ = nullptr;
      callback();
    }
    now_ = at;
  }

 private:
  Time now_{0};
  std::optional<Time> deadline_;
  std::function<void()> callback_;
};

}  // namespace toolkit::ui
