/*
 * Keeps the list of a thread's tickers and runs the shared timer only while one of them needs it.
 * A real timer event and a test's advance() take the same path: deliverFrame(), then reconsider(),
 * since the callbacks may have stopped the last active ticker.
 */
#include "toolkit/ui/animation/frame_clock.h"

#include <QPointer>
#include <QTimerEvent>
#include <algorithm>

#include "toolkit/ui/animation/ticker.h"

namespace toolkit::ui {

FrameClock& FrameClock::forCurrentThread() {
  static thread_local FrameClock clock;
  return clock;
}

FrameClock::FrameClock() { elapsed_.start(); }

FrameClock::Time FrameClock::now() const {
  if (frozenAt_) return *frozenAt_;
  return offset_ + std::chrono::duration_cast<Time>(std::chrono::nanoseconds(elapsed_.nsecsElapsed()));
}

void FrameClock::freeze(Time at) { frozenAt_ = at; }

void FrameClock::advance(Time by) {
  if (!frozenAt_) frozenAt_ = now();
  *frozenAt_ += by;
  deliverFrame();
  reconsider();
}

void FrameClock::unfreeze() {
  if (!frozenAt_) return;
  const Time at = *frozenAt_;
  frozenAt_.reset();
  // now() already reads real time here, so the difference closes the gap: frozen at 1000 ms with
  // real time at 300 ms adds 700 ms.
  offset_ += at - now();
}

void FrameClock::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) {
    QObject::timerEvent(event);
    return;
  }
  deliverFrame();
  reconsider();
}

void FrameClock::attach(Ticker* ticker) { tickers_.push_back(ticker); }

void FrameClock::detach(Ticker* ticker) {
  std::erase(tickers_, ticker);
  reconsider();
}

void FrameClock::reconsider() {
  const bool wanted = std::any_of(tickers_.begin(), tickers_.end(), [](const Ticker* ticker) {
    return ticker->isActive() && ticker->isWidgetShown();
  });
  if (wanted && !timer_.isActive()) {
    timer_.start(int(kFrameInterval.count()), Qt::PreciseTimer, this);
  } else if (!wanted && timer_.isActive()) {
    timer_.stop();
  }
}

void FrameClock::deliverFrame() {
  // A frame's callbacks may start, stop or delete tickers.
  std::vector<QPointer<Ticker>> due;
  // Collected first, because callbacks that make or delete tickers change tickers_.
  for (Ticker* ticker : tickers_) {
    if (ticker->isActive() && ticker->isWidgetShown()) due.emplace_back(ticker);
  }
  for (const QPointer<Ticker>& ticker : due) {
    // Checked again: the pointer is null for a ticker deleted earlier in this frame, and a stopped
    // one gets no call.
    if (ticker && ticker->isActive()) ticker->frame();
  }
}

}  // namespace toolkit::ui
