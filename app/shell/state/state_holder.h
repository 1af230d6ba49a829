#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/shell/state/state_holder_base.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/foundation/uncaught_error.h"

namespace morvane {

// One current state, delivered to listeners as it changes. A state equal to
// the current one is dropped, as is everything after close(). States emitted
// while a delivery runs (a listener reacting with an emit) are queued, so
// every listener sees every state in the order it was emitted. A listener that
// throws is reported as an uncaught error; the others still get the state.
template <typename State>
class StateHolder : public StateHolderBase {
 public:
  using Listener = std::function<void(const State&)>;

  const State& state() const { return state_; }

  // `listener` receives the states emitted from now on (not the current one),
  // until the subscription ends or the holder closes.
  [[nodiscard]] StateSubscription listen(Listener listener) {
    auto entry = std::make_shared<Entry>();
    entry->listener = std::move(listener);
    entry->firstSequence = nextSequence_;
    if (isClosed()) entry->active = false;
    if (!delivering_) pruneCancelled();
    if (entry->active) entries_.push_back(entry);
    return StateSubscription(std::move(entry));
  }

 protected:
  explicit StateHolder(State initial) : state_(std::move(initial)) {}

  // Named emitState: `emit` is a Qt keyword.
  void emitState(State next) {
    if (isClosed() || next == state_) return;
    state_ = std::move(next);
    pending_.push_back(Pending{nextSequence_++, state_});
    deliverPending();
  }

 private:
  struct Entry : ListenerSlot {
    Listener listener;
    std::uint64_t firstSequence = 0;
  };
  struct Pending {
    std::uint64_t sequence;
    State state;
  };

  void deliverPending() {
    if (delivering_) return;
    delivering_ = true;
    while (!pending_.empty() && !isClosed()) {
      Pending next = std::move(pending_.front());
      pending_.pop_front();
      // A copy: listeners may subscribe or cancel while being called.
      const auto entries = entries_;
      for (const auto& entry : entries) {
        if (isClosed()) break;
        if (!entry->active || entry->firstSequence > next.sequence) continue;
        try {
          entry->listener(next.state);
        } catch (...) {
          toolkit::reportUncaughtError(std::current_exception());
        }
      }
    }
    delivering_ = false;
    pruneCancelled();
  }

  // Only outside a delivery: no listener of this holder is running then, so
  // the cancelled ones' captures can go now rather than with their subscriptions.
  void pruneCancelled() {
    std::erase_if(entries_, [](const auto& entry) {
      if (entry->active) return false;
      entry->listener = nullptr;
      return true;
    });
  }

  void endDeliveries() override {
    pending_.clear();
    for (const auto& entry : entries_) entry->active = false;
    if (!delivering_) pruneCancelled();
  }

  State state_;
  std::uint64_t nextSequence_ = 0;
  std::deque<Pending> pending_;
  std::vector<std::shared_ptr<Entry>> entries_;
  bool delivering_ = false;
};

}  // namespace morvane
