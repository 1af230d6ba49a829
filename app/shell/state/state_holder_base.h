#pragma once

#include <QObject>
#include <memory>
#include <vector>

namespace morvane {

// What every state holder has, whatever its state type: closing, and the
// things closing releases. Holders live on one thread (the GUI thread) and are
// owned by std::shared_ptr (make them with std::make_shared): their running
// coroutines hold a reference, so closing a holder and dropping it never frees
// memory under a suspended coroutine.
class StateHolderBase : public std::enable_shared_from_this<StateHolderBase> {
 public:
  virtual ~StateHolderBase();
  StateHolderBase(const StateHolderBase&) = delete;
  StateHolderBase& operator=(const StateHolderBase&) = delete;

  // Ends deliveries for good: later states and events are dropped. Deletes
  // context() (with the timers and connections tied to it), then releases what
  // was given to keepUntilClose in the order it was given. Repeating it does nothing.
  void close();
  bool isClosed() const;

 protected:
  StateHolderBase();

  // Parent for timers and context for QObject::connect, so they stop at close().
  // Null once closed: code that can run after close checks isClosed() first.
  QObject* context() const;

  // Keeps `resource` (a subscription, a handle whose destructor cancels) until
  // close(); after close it is released at once.
  template <typename Resource>
  void keepUntilClose(Resource resource) {
    auto kept = std::make_shared<Resource>(std::move(resource));
    if (isClosed()) return;
    kept_.push_back(std::move(kept));
  }

  // A coroutine of the holder's starts with `auto self = keepAlive();` so the
  // holder outlives its frame. Throws std::bad_weak_ptr unless shared_ptr-owned.
  std::shared_ptr<StateHolderBase> keepAlive();

 private:
  // Drops queued deliveries and releases the listeners.
  virtual void endDeliveries() = 0;

  bool closed_ = false;
  std::unique_ptr<QObject> context_;
  std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace morvane
