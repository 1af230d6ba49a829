#pragma once

#include <memory>

namespace morvane {

// What a holder keeps per listener; the subscription switches it off.
struct ListenerSlot {
  bool active = true;
};

// A listener's registration with a state holder. Destroying it, or cancel(),
// stops deliveries to that listener, even in the middle of one.
class StateSubscription {
 public:
  StateSubscription() = default;
  explicit StateSubscription(std::shared_ptr<ListenerSlot> slot);
  ~StateSubscription();
  StateSubscription(StateSubscription&& other) noexcept = default;
  StateSubscription& operator=(StateSubscription&& other) noexcept;
  StateSubscription(const StateSubscription&) = delete;
  StateSubscription& operator=(const StateSubscription&) = delete;

  void cancel();
  bool isActive() const;

 private:
  std::shared_ptr<ListenerSlot> slot_;
};

}  // namespace morvane
