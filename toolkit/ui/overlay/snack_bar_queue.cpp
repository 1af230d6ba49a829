/*
 * Moves snack bars through Showing, Leaving and Idle, one at a time. The timer ends Showing, and
 * the view's call to hidden() ends Leaving.
 */
#include "toolkit/ui/overlay/snack_bar_queue.h"

#include <utility>

namespace toolkit::ui {

SnackBarQueue::SnackBarQueue(DeadlineTimer& timer) : timer_(timer) {}

// The pending wake-up captures this, so it must not outlive the queue.
SnackBarQueue::~SnackBarQueue() { timer_.cancel(); }

void SnackBarQueue::setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

void SnackBarQueue::enqueue(SnackBar bar) {
  waiting_.push_back(std::move(bar));
  // While a bar shows or leaves, the new one just waits; hidden() picks it up.
  if (phase_ == Phase::Idle) showNext();
}

void SnackBarQueue::hidden() {
  if (phase_ != Phase::Leaving) return;
  current_.reset();
  phase_ = Phase::Idle;
  if (!waiting_.empty()) {
    showNext();
    // showNext() has already reported the change, so the brief Idle phase is never announced.
    return;
  }
  changed();
}

std::optional<SnackBarQueue::Time> SnackBarQueue::hideTime() const {
  if (phase_ != Phase::Showing) return std::nullopt;
  return hideAt_;
}

void SnackBarQueue::showNext() {
  // The callers make sure that waiting_ isn't empty.
  current_ = std::move(waiting_.front());
  waiting_.pop_front();
  phase_ = Phase::Showing;
  hideAt_ = timer_.now() + current_->duration;
  timer_.wakeAt(hideAt_, [this] { timeUp(); });
  changed();
}

void SnackBarQueue::timeUp() {
  if (phase_ != Phase::Showing) return;
  phase_ = Phase::Leaving;
  changed();
}

void SnackBarQueue::changed() {
  if (onChanged_) onChanged_();
}

}  // namespace toolkit::ui
