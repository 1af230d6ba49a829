#pragma once

#include <coroutine>
#include <utility>

namespace morvane {

// For tests: an awaitable that holds its coroutine until open() is called, so
// a test decides exactly when a suspended handler goes on.
class ResumeGate {
 public:
  ResumeGate() = default;
  ResumeGate(const ResumeGate&) = delete;
  ResumeGate& operator=(const ResumeGate&) = delete;

  // A separate awaiter: g++ 12 copies an awaited lvalue into the frame.
  auto operator co_await() noexcept {
    struct Awaiter {
      ResumeGate* gate;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> waiter) noexcept { gate->waiter_ = waiter; }
      void await_resume() const noexcept {}
    };
    return Awaiter{this};
  }

  bool hasWaiter() const { return static_cast<bool>(waiter_); }
  void open() { std::exchange(waiter_, {}).resume(); }

 private:
  std::coroutine_handle<> waiter_;
};

}  // namespace morvane
