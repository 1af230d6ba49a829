/*
 * Keeps a single wake-up on a one-shot timer, measured against a clock that starts with the
 * object.
 */
#include "toolkit/ui/overlay/deadline_timer.h"

#include <algorithm>
#include <utility>

namespace toolkit::ui {

SystemDeadlineTimer::SystemDeadlineTimer() {
  elapsed_.start();
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // Taken first: the callback may set the next wake-up.
    auto callback = std::move(callback_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callback_ = nullptr;
    if (callback) callback();
  });
}

DeadlineTimer::Time SystemDeadlineTimer::now() const { return Time(elapsed_.elapsed()); }

void SystemDeadlineTimer::wakeAt(Time deadline, std::function<void()> callback) {
  callback_ = std::move(callback);
  // A deadline already past gives a zero wait: the callback still comes from the event loop, not
  // from within this call.
  timer_.start(std::max(Time{0}, deadline - now()));
}

void SystemDeadlineTimer::cancel() {
  timer_.stop();
  callback_ = nullptr;
}

}  // namespace toolkit::ui
