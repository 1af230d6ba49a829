/*
 * Gives the process a push and crash kit for a platform that has neither service. The default
 * object refuses each call with PlatformUnsupportedError until setPushCrashKit() puts another kit
 * in the holder; a null pointer brings a new default back.
 */
#include "toolkit/plugins/push_crash_kit.h"

#include "toolkit/plugins/platform_unsupported_error.h"
#include "toolkit/plugins/replaceable_instance.h"

namespace toolkit {
namespace {

// No push or crash-reporting service exists here: every call says so.
class UnsupportedPushCrashKit final : public PushCrashKit {
 public:
  QCoro::Task<> initializeApp() override { return unsupported(); }
  // Not a coroutine, so this one throws at the call itself.
  void setBackgroundMessageHandler(BackgroundMessageHandler) override {
    throw PlatformUnsupportedError(kMessage);
  }
  QCoro::Task<> setCrashCollectionEnabled(bool) override { return unsupported(); }
  QCoro::Task<> recordError(std::string, std::string, std::string, bool) override {
    return unsupported();
  }

 private:
  static constexpr const char* kMessage = "push messaging and crash reporting are not supported on this platform";

  // The co_return, though never reached, makes this a coroutine: the exception is kept in the task
  // and reaches the caller at co_await.
  static QCoro::Task<> unsupported() {
    throw PlatformUnsupportedError(kMessage);
    co_return;
  }
};

using PushCrashKitInstance = ReplaceableInstance<PushCrashKit, UnsupportedPushCrashKit>;

}  // namespace

PushCrashKit& pushCrashKit() { return PushCrashKitInstance::get(); }

void setPushCrashKit(std::shared_ptr<PushCrashKit> kit) { PushCrashKitInstance::replace(std::move(kit)); }

}  // namespace toolkit
