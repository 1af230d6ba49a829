/*
 * Moves a value between 0 and 1 over time, once or in a loop. The value is worked out from the
 * clock whenever it is asked for; the ticker only decides when frame() is emitted and when a
 * finished run is closed. Starting a run records its start value and time, and halt() turns any
 * run back into a resting value. Status changes go out through reportStatus(), which drops
 * repeats. Reduced motion makes single runs end at once and holds loops still until it is switched
 * off.
 */
#include "toolkit/ui/animation/animation_controller.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/animation/reduced_motion.h"

namespace toolkit::ui {
namespace {

using Time = FrameClock::Time;

// Scaled in the clock's own unit, rounded to the nearest tick: 200 ms at 0.25 gives 50 ms.
Time scaled(std::chrono::milliseconds duration, double fraction) {
  return Time(std::llround(double(std::chrono::duration_cast<Time>(duration).count()) * fraction));
}

}  // namespace

AnimationController::AnimationController(QWidget* owner, std::chrono::milliseconds duration)
    : QObject(owner),
      clock_(FrameClock::forCurrentThread()),
      ticker_(owner, [this] { onFrame(); }),
      duration_(duration) {
  connect(&ReducedMotion::instance(), &ReducedMotion::changed, this,
          &AnimationController::onReducedMotionChanged);
}

AnimationController::~AnimationController() = default;

double AnimationController::value() const {
  switch (run_) {
    case Run::None:
      break;
    case Run::To: {
      const Time elapsed = clock_.now() - startedAt_;
      // The clock may pass the end before the next frame closes the run; the value must not
      // overshoot meanwhile.
      if (elapsed >= runTime_) return target_;
      return from_ + (target_ - from_) * (double(elapsed.count()) / double(runTime_.count()));
    }
    case Run::Loop:
      return loopPosition();
    case Run::LoopReversing: {
      const double position = loopPosition();
      // The second half of the cycle runs back: position 1.3 gives 0.7.
      return position <= 1 ? position : 2 - position;
    }
  }
  return rest_;
}

// Ends any run without emitting finished(), and drops a loop held by reduced motion.
void AnimationController::setValue(double value) {
  heldLoop_.reset();
  halt(std::clamp(value, 0.0, 1.0));
  reportStatus();
}

void AnimationController::setDuration(std::chrono::milliseconds duration) {
  if (duration == duration_) return;
  const Run run = run_;
  if (run == Run::Loop || run == Run::LoopReversing) {
    // Direction and value must be read while the old duration still applies, since loopPosition()
    // divides by it.
    const bool reversing = status() == AnimationStatus::Reverse;
    halt(value());
    duration_ = duration;
    repeat(run == Run::LoopReversing, reversing);
    return;
  }
  duration_ = duration;
  // Starts again from the present value, with time for the remaining distance: halfway to 1, a new
  // 400 ms leaves 200 ms.
  if (run == Run::To) animateTo(target_);
}

void AnimationController::forward() { animateTo(1); }

void AnimationController::reverse() { animateTo(0); }

void AnimationController::animateTo(double target) {
  target = std::clamp(target, 0.0, 1.0);
  runTo(target, scaled(duration_, std::abs(target - value())));
}

void AnimationController::animateTo(double target, std::chrono::milliseconds time) {
  runTo(std::clamp(target, 0.0, 1.0), std::chrono::duration_cast<Time>(time));
}

void AnimationController::repeat(bool reverse) {
  // A reversing loop restarted on its way down keeps going down.
  repeat(reverse, reverse && status() == AnimationStatus::Reverse);
}

void AnimationController::stop() {
  heldLoop_.reset();
  halt(value());
  reportStatus();
}

AnimationStatus AnimationController::status() const {
  switch (run_) {
    case Run::None:
      break;
    case Run::To:
      if (clock_.now() - startedAt_ < runTime_) return direction_;
      break;
    case Run::Loop:
      return AnimationStatus::Forward;
    case Run::LoopReversing:
      return loopPosition() < 1 ? AnimationStatus::Forward : AnimationStatus::Reverse;
  }
  const double at = value();
  if (at <= 0) return AnimationStatus::Dismissed;
  if (at >= 1) return AnimationStatus::Completed;
  // At rest between the ends, the status is the last direction of travel.
  return direction_;
}

bool AnimationController::isAnimating() const {
  if (run_ == Run::To) return clock_.now() - startedAt_ < runTime_;
  return run_ != Run::None;
}

void AnimationController::runTo(double target, Time time) {
  heldLoop_.reset();
  const double from = value();
  if (target != from) direction_ = target > from ? AnimationStatus::Forward : AnimationStatus::Reverse;
  // With no time, no distance or reduced motion the run ends here, and finished() is emitted
  // before the caller gets control back.
  if (time <= Time{0} || target == from || ReducedMotion::enabled()) {
    halt(target);
    reportStatus();
    emit finished();
    return;
  }
  run_ = Run::To;
  from_ = from;
  target_ = target;
  startedAt_ = clock_.now();
  runTime_ = time;
  ticker_.start();
  reportStatus();
}

void AnimationController::repeat(bool reverse, bool reversing) {
  const double from = value();
  if (duration_ <= std::chrono::milliseconds{0} || ReducedMotion::enabled()) {
    // Only reduced motion leaves a loop to resume; one refused for its duration is not remembered.
    if (ReducedMotion::enabled()) heldLoop_ = reverse;
    halt(from);
    reportStatus();
    return;
  }
  run_ = reverse ? Run::LoopReversing : Run::Loop;
  // Going down, 0.7 is position 1.3 of the two-part cycle.
  loopStart_ = reversing ? 2 - from : from;
  startedAt_ = clock_.now();
  direction_ = reversing ? AnimationStatus::Reverse : AnimationStatus::Forward;
  ticker_.start();
  reportStatus();
}

// The duration is above zero here, as repeat() starts no loop otherwise. Start 0.3 plus 1.5 cycles
// is 1.8: a plain loop wraps to 0.8, a reversing one stays at 1.8.
double AnimationController::loopPosition() const {
  const double period = run_ == Run::LoopReversing ? 2 : 1;
  const double cycles = double((clock_.now() - startedAt_).count()) /
                        double(std::chrono::duration_cast<Time>(duration_).count());
  return std::fmod(loopStart_ + cycles, period);
}

void AnimationController::halt(double at) {
  // The loop's direction has to be saved before run_ is cleared; a resumed loop reads it back
  // through status().
  if (run_ == Run::LoopReversing && at > 0 && at < 1) {
    direction_ = loopPosition() < 1 ? AnimationStatus::Forward : AnimationStatus::Reverse;
  }
  run_ = Run::None;
  rest_ = at;
  ticker_.stop();
}

void AnimationController::onFrame() {
  const QPointer<AnimationController> alive(this);
  emit frame();
  // A frame() handler may have deleted this controller, so no member may be touched before this
  // check.
  if (!alive) return;
  if (run_ == Run::To && clock_.now() - startedAt_ >= runTime_) {
    halt(target_);
    reportStatus();
    emit finished();
    return;
  }
  reportStatus();
}

void AnimationController::reportStatus() {
  const AnimationStatus now = status();
  if (now == reported_) return;
  // Stored before the signal, so a handler that starts or stops a run compares against the new
  // status.
  reported_ = now;
  emit statusChanged(now);
}

void AnimationController::onReducedMotionChanged(bool enabled) {
  if (!enabled) {
    if (heldLoop_) repeat(*heldLoop_);
    return;
  }
  switch (run_) {
    case Run::None:
      return;
    case Run::To:
      halt(target_);
      reportStatus();
      emit finished();
      return;
    case Run::Loop:
    case Run::LoopReversing:
      // Set before halt(), which resets run_.
      heldLoop_ = run_ == Run::LoopReversing;
      halt(value());
      reportStatus();
      return;
  }
}

}  // namespace toolkit::ui

#include "moc_animation_controller.cpp"
