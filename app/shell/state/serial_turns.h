#pragma once

#include <coroutine>
#include <deque>
#include <utility>

namespace morvane {

// Lets coroutines take turns: `auto turn = co_await turns.next();` waits
// until every earlier turn has ended, in the order they were asked for; the
// turn ends when `turn` goes. Single-threaded; the owner must outlive every
// waiting coroutine (a holder's coroutines keep it alive).
class SerialTurns {
 public:
  class Turn {
   public:
    explicit Turn(SerialTurns* owner) : owner_(owner) {}
    Turn(Turn&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
    Turn& operator=(Turn&&) = delete;
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() {
      if (owner_ != nullptr) owner_->handOn();
    }

   private:
    SerialTurns* owner_;
  };

  SerialTurns() = default;
  SerialTurns(const SerialTurns&) = delete;
  SerialTurns& operator=(const SerialTurns&) = delete;

  // A separate awaiter: g++ 12 copies an awaited lvalue into the frame.
  auto next() noexcept {
    struct Awaiter {
      SerialTurns* turns;
      bool await_ready() const noexcept {
        if (turns->taken_) return false;
        turns->taken_ = true;
        return true;
      }
      void await_suspend(std::coroutine_handle<> waiter) const { turns->waiters_.push_back(waiter); }
      Turn await_resume() const noexcept { return Turn(turns); }
    };
    return Awaiter{this};
  }

  // Whether a turn is running or asked for.
  bool busy() const { return taken_; }

 private:
  // The next waiter takes over the turn at once; with none, the turns are free.
  void handOn() {
    if (waiters_.empty()) {
      taken_ = false;
      return;
    }
    const std::coroutine_handle<> next = waiters_.front();
    waiters_.pop_front();
    next.resume();
  }

  bool taken_ = false;
  std::deque<std::coroutine_handle<>> waiters_;
};

}  // namespace morvane
