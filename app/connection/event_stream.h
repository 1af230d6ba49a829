#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "toolkit/channels/app_event_channel.h"

namespace morvane {

// A stream of events that any number of listeners may follow. A listener
// receives the events added after it subscribed, until its subscription ends.
template <typename T>
class EventStream {
 public:
  using Listener = std::function<void(const T&)>;

  virtual ~EventStream() = default;
  [[nodiscard]] virtual toolkit::EventSubscription listen(Listener listener) = 0;
};

// The broadcasting end of an EventStream: an event nobody listens to is lost.
// Single-threaded (the app's event loop).
template <typename T>
class BroadcastController final : public EventStream<T> {
 public:
  using typename EventStream<T>::Listener;

  [[nodiscard]] toolkit::EventSubscription listen(Listener listener) override {
    const std::uint64_t id = listeners_->nextId++;
    listeners_->byId.emplace(id, std::move(listener));
    std::weak_ptr<Listeners> weak = listeners_;
    return toolkit::EventSubscription([weak, id] {
      if (auto listeners = weak.lock()) listeners->byId.erase(id);
    });
  }

  void add(const T& event) {
    // A listener may cancel itself or others while being called: walk a copy
    // and skip whoever left meanwhile.
    const std::shared_ptr<Listeners> keep = listeners_;
    for (const auto& [id, listener] : std::map(keep->byId)) {
      if (keep->byId.contains(id)) listener(event);
    }
  }

  bool hasListener() const { return !listeners_->byId.empty(); }

 private:
  struct Listeners {
    std::uint64_t nextId = 0;
    std::map<std::uint64_t, Listener> byId;
  };
  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace morvane
