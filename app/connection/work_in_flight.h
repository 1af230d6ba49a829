#pragma once

#include <memory>
#include <utility>

namespace morvane {

// Counts running pieces of work: each holds a token while it runs. A token
// may outlive the counter's owner. Single-threaded.
class WorkInFlight {
 public:
  class Token {
   public:
    explicit Token(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    ~Token() {
      if (count_) --*count_;
    }
    Token(Token&& other) noexcept = default;
    Token& operator=(Token&&) = delete;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

   private:
    std::shared_ptr<int> count_;
  };

  Token begin() const { return Token(count_); }
  bool any() const { return *count_ > 0; }

 private:
  std::shared_ptr<int> count_ = std::make_shared<int>(0);
};

}  // namespace morvane
