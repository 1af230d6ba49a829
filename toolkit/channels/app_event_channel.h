#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "toolkit/channels/binary_messenger.h"
#include "toolkit/channels/platform_exception.h"
#include "toolkit/codec/encodable_value.h"

namespace toolkit {

// Ends a listener's subscription when cancelled or destroyed.
class EventSubscription {
 public:
  EventSubscription() = default;
  explicit EventSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  ~EventSubscription() { cancel(); }
  EventSubscription(EventSubscription&& other) noexcept : cancel_(std::move(other.cancel_)) {
    other.cancel_ = nullptr;
  }
  EventSubscription& operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
      cancel();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }

  void cancel() {
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }

 private:
  std::function<void()> cancel_;
};

// App side of a named event channel, shared by any number of listeners: the
// first listener starts the host's stream, the last one to leave cancels it.
// Events arrive on the app's thread.
class AppEventChannel {
 public:
  using EventListener = std::function<void(const EncodableValue& event)>;
  using ErrorListener = std::function<void(const PlatformException& error)>;

  AppEventChannel(BinaryMessenger& messenger, std::string name);
  ~AppEventChannel();
  AppEventChannel(const AppEventChannel&) = delete;
  AppEventChannel& operator=(const AppEventChannel&) = delete;

  [[nodiscard]] EventSubscription listen(EventListener onEvent, ErrorListener onError = {});

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace toolkit
