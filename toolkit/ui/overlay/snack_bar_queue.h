#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "toolkit/ui/overlay/deadline_timer.h"
#include "toolkit/ui/overlay/snack_bar.h"

namespace toolkit::ui {

// The snack bars of one root view, one at a time in the order given. The
// current one shows from the moment it becomes current until its duration is
// up; then it leaves, and the next one becomes current once the view reports
// it hidden. One wake-up of the timer is pending at most: the current hide time.
class SnackBarQueue {
 public:
  using Time = DeadlineTimer::Time;
  enum class Phase { Idle, Showing, Leaving };

  explicit SnackBarQueue(DeadlineTimer& timer);
  ~SnackBarQueue();
  SnackBarQueue(const SnackBarQueue&) = delete;
  SnackBarQueue& operator=(const SnackBarQueue&) = delete;

  // Called after every change of phase or of the current snack bar.
  void setOnChanged(std::function<void()> onChanged);

  void enqueue(SnackBar bar);
  // The view has finished hiding the leaving snack bar.
  void hidden();

  Phase phase() const { return phase_; }
  // Showing or leaving; null when idle.
  const SnackBar* current() const { return current_ ? &*current_ : nullptr; }
  // When the current one's time is up; none unless showing.
  std::optional<Time> hideTime() const;
  int waiting() const { return static_cast<int>(waiting_.size()); }

 private:
  void showNext();
  void timeUp();
  void changed();

  DeadlineTimer& timer_;
  std::function<void()> onChanged_;
  std::deque<SnackBar> waiting_;
  std::optional<SnackBar> current_;
  Time hideAt_{0};
  Phase phase_ = Phase::Idle;
};

}  // namespace toolkit::ui
