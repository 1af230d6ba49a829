#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <optional>
#include <vector>

namespace toolkit::ui {

class Ticker;

// The time base of every animation on one thread, and the one timer that
// wakes the thread for frames. The timer runs only while some ticker is
// active and its widget is visible in an exposed window: nothing wakes while
// nothing moves, or while the window is hidden (in the tray) or minimised.
// Animation values are computed from now() when a widget paints (pull), so
// repaints coalesce.
class FrameClock final : public QObject {
 public:
  using Time = std::chrono::microseconds;

  // The clock of the calling thread, made on first use.
  static FrameClock& forCurrentThread();

  // Monotonic time since the clock was made, or the frozen time.
  Time now() const;

  // Test hooks. freeze() stops the time at `at`; advance() moves frozen time
  // on and delivers one frame to the active tickers at once, so a test sees
  // exact values without waiting. unfreeze() returns to real time, going on
  // from the frozen time.
  void freeze(Time at);
  void advance(Time by);
  void unfreeze();

  // True while the frame timer is running (a test hook, too).
  bool isRunning() const { return timer_.isActive(); }

  static constexpr std::chrono::milliseconds kFrameInterval{16};

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  friend class Ticker;
  FrameClock();

  void attach(Ticker* ticker);
  void detach(Ticker* ticker);
  // A ticker started, stopped, or its widget's visibility changed.
  void reconsider();
  void deliverFrame();

  QElapsedTimer elapsed_;
  Time offset_{0};
  std::optional<Time> frozenAt_;
  QBasicTimer timer_;
  std::vector<Ticker*> tickers_;
};

}  // namespace toolkit::ui
