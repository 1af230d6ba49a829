#include "host/platform/linux/interface_notification.h"

#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

#include "host/platform/linux/adapter_list.h"
#include "host/platform/linux/interface_events.h"
#include "host/platform/linux/rtnetlink_socket.h"

namespace morvane::host::platform {

namespace {

// What the listening thread and its registration share. A thread that was
// left to finish by itself keeps it alive until it has.
struct Listener {
  Listener(RtnetlinkSocket socket, int wakeFd, InterfaceChangeCallback callback, void* context,
           const std::vector<Adapter>& present)
      : socket(std::move(socket)), wakeFd(wakeFd), callback(callback), context(context), tracker(present) {}
  ~Listener() { close(wakeFd); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  RtnetlinkSocket socket;
  // Readable once the registration is cancelled.
  const int wakeFd;
  const InterfaceChangeCallback callback;
  void* const context;
  // Only the listening thread touches it once that runs.
  InterfaceTracker tracker;
  std::atomic<bool> cancelled{false};
};

void Listen(Listener& listener) {
  while (!listener.cancelled) {
    pollfd watched[] = {{listener.socket.fd(), POLLIN, 0}, {listener.wakeFd, POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[1].revents != 0) return;
    if (watched[0].revents == 0) continue;
    const RtnetlinkSocket::ReadOutcome outcome = listener.socket.ReadNotifications([&listener](const nlmsghdr& message) {
      if (listener.cancelled) return;
      const std::optional<InterfaceEvent> event = listener.tracker.Apply(message);
      if (event) listener.callback(listener.context, event->row, event->kind);
    });
    if (outcome == RtnetlinkSocket::ReadOutcome::Failed) return;
    // Changes were lost: what is there now is where the next ones start from.
    if (outcome == RtnetlinkSocket::ReadOutcome::Overflowed) {
      if (const std::optional<std::vector<Adapter>> present = ReadAdapterList()) listener.tracker.Reset(*present);
    }
  }
}

class Registration final : public InterfaceNotification {
 public:
  explicit Registration(std::shared_ptr<Listener> listener) : listener_(std::move(listener)) {}

  // False when the system gives no thread.
  bool Start() {
    try {
      thread_ = std::thread([listener = listener_] { Listen(*listener); });
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

  ~Registration() override {
    if (!thread_.joinable()) return;
    listener_->cancelled = true;
    const std::uint64_t wake = 1;
    [[maybe_unused]] const ssize_t written = write(listener_->wakeFd, &wake, sizeof wake);
    // From within a callback the thread cannot wait for itself; it ends once
    // that callback returns, without delivering anything further.
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }

 private:
  std::shared_ptr<Listener> listener_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<InterfaceNotification> StartInterfaceNotifications(InterfaceChangeCallback callback, void* context) {
  if (callback == nullptr) return nullptr;
  // Subscribed before the present interfaces are read, so no change falls
  // between the two.
  std::optional<RtnetlinkSocket> socket = RtnetlinkSocket::Open(RTMGRP_LINK);
  if (!socket) return nullptr;
  const std::optional<std::vector<Adapter>> present = ReadAdapterList();
  if (!present) return nullptr;
  const int wakeFd = eventfd(0, EFD_CLOEXEC);
  if (wakeFd < 0) return nullptr;
  auto registration = std::make_unique<Registration>(
      std::make_shared<Listener>(std::move(*socket), wakeFd, callback, context, *present));
  if (!registration->Start()) return nullptr;
  return registration;
}

}  // namespace morvane::host::platform
