#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "toolkit/plugins/push_message.h"

namespace toolkit {

// The push-messaging facility. Every call throws PlatformUnsupportedError
// where the platform has no push messaging.
class PushMessaging {
 public:
  using Listener = std::function<void(const PushMessage&)>;

  virtual ~PushMessaging() = default;

  // Pushes received while the app runs, to `listener` for the life of the process.
  virtual void listenToForegroundMessages(Listener listener) = 0;
  // Pushes the user opened while the app was in the background.
  virtual void listenToOpenedMessages(Listener listener) = 0;
  // The push that started the app; none when it was started normally.
  virtual QCoro::Task<std::optional<PushMessage>> initialMessage() = 0;
};

// This platform's facility; tests may put a fake in its place.
PushMessaging& pushMessaging();
void setPushMessaging(std::shared_ptr<PushMessaging> messaging);

}  // namespace toolkit
