/*
 * Ends a listener's deliveries by clearing `active` in the slot it shares with the holder, whether
 * cancelled, replaced or destroyed.
 */
#include "app/shell/state/state_subscription.h"

#include <utility>

namespace morvane {

StateSubscription::StateSubscription(std::shared_ptr<ListenerSlot> slot) : slot_(std::move(slot)) {}

StateSubscription::~StateSubscription() { cancel(); }

StateSubscription& StateSubscription::operator=(StateSubscription&& other) noexcept {
  if (this != &other) {
    // Without this, the listener held so far would stay active with no subscription to end it.
    cancel();
    slot_ = std::move(other.slot_);
  }
  return *this;
}

void StateSubscription::cancel() {
  if (slot_) slot_->active = false;
  slot_.reset();
}

// Closing the holder clears `active` too, so this can be false while the slot is still held.
bool StateSubscription::isActive() const { return slot_ && slot_->active; }

}  // namespace morvane
