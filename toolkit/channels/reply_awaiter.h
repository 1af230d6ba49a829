#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/channels/binary_messenger.h"

namespace toolkit::detail {

// Sends one message when awaited and resumes the awaiting coroutine with the
// reply bytes, on the thread where the messenger delivers replies.
class ReplyAwaiter {
 public:
  ReplyAwaiter(BinaryMessenger& messenger, std::string channel, std::vector<uint8_t> message)
      : messenger_(messenger), channel_(std::move(channel)), message_(std::move(message)) {}

  bool await_ready() const noexcept { return false; }

  void await_suspend(std::coroutine_handle<> waiter) {
    state_->waiter = waiter;
    messenger_.Send(channel_, std::move(message_), [state = state_](std::vector<uint8_t> reply) {
      state->reply = std::move(reply);
      state->waiter.resume();
    });
  }

  std::vector<uint8_t> await_resume() { return std::move(*state_->reply); }

 private:
  struct State {
    std::coroutine_handle<> waiter;
    std::optional<std::vector<uint8_t>> reply;
  };

  BinaryMessenger& messenger_;
  std::string channel_;
  std::vector<uint8_t> message_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace toolkit::detail
