#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/plugins/push_message.h"

namespace toolkit {

using BackgroundMessageHandler = std::function<QCoro::Task<>(const PushMessage&)>;

// The push-messaging and crash-reporting kit. Every call may throw
// PlatformUnsupportedError where the platform has no such service.
class PushCrashKit {
 public:
  virtual ~PushCrashKit() = default;
  virtual QCoro::Task<> initializeApp() = 0;
  virtual void setBackgroundMessageHandler(BackgroundMessageHandler handler) = 0;
  virtual QCoro::Task<> setCrashCollectionEnabled(bool enabled) = 0;
  virtual QCoro::Task<> recordError(std::string error, std::string stack, std::string context,
                                    bool fatal) = 0;
};

// This platform's kit; tests may put a fake in its place.
PushCrashKit& pushCrashKit();
void setPushCrashKit(std::shared_ptr<PushCrashKit> kit);

}  // namespace toolkit
