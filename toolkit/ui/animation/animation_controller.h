#pragma once

#include <QObject>
#include <QWidget>
#include <chrono>
#include <optional>

#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/animation/ticker.h"

namespace toolkit::ui {

enum class AnimationStatus {
  Dismissed,  // stopped at 0
  Forward,    // last run (or running) towards 1
  Reverse,    // last run (or running) towards 0
  Completed,  // stopped at 1
};

// A value from 0 to 1 that moves over time, for one owner widget. The value
// is computed from the frame clock when asked (pull): call value() in
// paintEvent. While it moves, the owner is repainted on every frame (and
// frame() is emitted first, for owners that move child widgets).
//
// Runs:
// - forward() / reverse(): from the current value to 1 / 0, at the pace of
//   duration() for the full range;
// - animateTo(target): to any target, at the same pace (from 0.45 to 1 with
//   900 ms takes 495 ms), or in a given time;
// - repeat(reverse): loops on from the current value, 0 to 1 and again, or
//   0 to 1 to 0 and again when reverse is true; until stop().
// Under reduced motion a run ends at once at its end value, and a loop holds
// its value still (a spinner's still frame) until reduced motion is switched
// off again; switching it on ends the current run or holds the loop.
// A run that ends by itself emits finished(): with the first frame at or after
// its end (on a hidden window, once it shows again: value() and status() are
// right all along), or before the call that started it returns when it ends
// at once (zero distance, zero duration, reduced motion).
class AnimationController final : public QObject {
  Q_OBJECT

 public:
  AnimationController(QWidget* owner, std::chrono::milliseconds duration);
  ~AnimationController() override;

  double value() const;
  // Jumps to the value (clamped to 0..1) and stops.
  void setValue(double value);

  std::chrono::milliseconds duration() const { return duration_; }
  // A running run keeps its direction and goes on from its current value at
  // the new pace.
  void setDuration(std::chrono::milliseconds duration);

  void forward();
  void reverse();
  void animateTo(double target);
  void animateTo(double target, std::chrono::milliseconds time);
  void repeat(bool reverse = false);
  // Stops where the value is now; emits no finished().
  void stop();

  AnimationStatus status() const;
  bool isAnimating() const;

 signals:
  // Every frame while the value moves.
  void frame();
  void statusChanged(toolkit::ui::AnimationStatus status);
  // A run reached its end value by itself.
  void finished();

 private:
  enum class Run { None, To, Loop, LoopReversing };

  void runTo(double target, FrameClock::Time time);
  // reversing: a reversing loop goes on downwards.
  void repeat(bool reverse, bool reversing);
  double loopPosition() const;  // 0..1, or 0..2 for a reversing loop
  void halt(double at);
  void onFrame();
  void reportStatus();
  void onReducedMotionChanged(bool enabled);

  FrameClock& clock_;
  Ticker ticker_;
  std::chrono::milliseconds duration_;
  Run run_ = Run::None;
  double rest_ = 0;  // the value while no run
  double from_ = 0;
  double target_ = 0;
  FrameClock::Time startedAt_{0};
  FrameClock::Time runTime_{0};
  double loopStart_ = 0;
  AnimationStatus direction_ = AnimationStatus::Forward;
  AnimationStatus reported_ = AnimationStatus::Dismissed;
  std::optional<bool> heldLoop_;  // a loop held by reduced motion: reversing or not
};

}  // namespace toolkit::ui
