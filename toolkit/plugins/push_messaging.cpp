/*
 * Gives the process a push-messaging facility for a platform that has none. The default object
 * answers each call with PlatformUnsupportedError, until setPushMessaging() swaps in another; null
 * puts a new default back.
 */
#include "toolkit/plugins/push_messaging.h"

#include "toolkit/plugins/platform_unsupported_error.h"
#include "toolkit/plugins/replaceable_instance.h"

namespace toolkit {
namespace {

// No push-messaging service exists here: every call says so.
class UnsupportedPushMessaging final : public PushMessaging {
 public:
  void listenToForegroundMessages(Listener) override { throw PlatformUnsupportedError(kMessage); }
  void listenToOpenedMessages(Listener) override { throw PlatformUnsupportedError(kMessage); }
  // The co_return makes this a coroutine, so its error surfaces when the task is awaited, while
  // the two listen calls throw at once.
  QCoro::Task<std::optional<PushMessage>> initialMessage() override {
    throw PlatformUnsupportedError(kMessage);
    co_return std::nullopt;
  }

 private:
  static constexpr const char* kMessage = "push messaging is not supported on this platform";
};

using PushMessagingInstance = ReplaceableInstance<PushMessaging, UnsupportedPushMessaging>;

}  // namespace

PushMessaging& pushMessaging() { return PushMessagingInstance::get(); }

void setPushMessaging(std::shared_ptr<PushMessaging> messaging) {
  PushMessagingInstance::replace(std::move(messaging));
}

}  // namespace toolkit
