/*
 * Turns errors from two hooks into crash reports, sent by a detached coroutine so that neither
 * hook waits for the sending.
 */
#include "app/shell/crash_reporting.h"

#include "app/shell/state/spawn_detached.h"

namespace morvane {
namespace {

// A report that cannot be sent is dropped: reporting it would loop back here.
QCoro::Task<> recordFatal(std::string error, std::string stack, std::string context) {
  try {
    co_await toolkit::pushCrashKit().recordError(std::move(error), std::move(stack),
                                                 std::move(context), true);
  } catch (...) {
  }
}

}  // namespace

void recordFrameworkError(const toolkit::FrameworkErrorDetails& details) {
  // Presented first, so the usual report does not depend on the crash report getting through.
  toolkit::presentError(details);
  spawnDetached(recordFatal(details.description, {}, details.context));
}

bool recordPlatformError(std::exception_ptr error, const std::string& stack) {
  spawnDetached(recordFatal(toolkit::describeException(error), stack, {}));
  return true;
}

void registerBackgroundPushHandler() {
  toolkit::pushCrashKit().setBackgroundMessageHandler(firebaseBackgroundHandler);
}

// Finishes at once, yet must exist as the handler registered above.
QCoro::Task<> firebaseBackgroundHandler(const toolkit::PushMessage&) { co_return; }

}  // namespace morvane
