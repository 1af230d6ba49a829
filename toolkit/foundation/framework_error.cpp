/*
 * Keeps one process-wide handler behind a mutex and passes each reported error to it, or prints a
 * three-line block when none is set.
 */
#include "toolkit/foundation/framework_error.h"

#include <mutex>

#include "toolkit/foundation/debug_print.h"

namespace toolkit {
namespace {

std::mutex& handlerMutex() {
  static std::mutex mutex;
  return mutex;
}

FrameworkErrorHandler& currentHandler() {
  static FrameworkErrorHandler handler;
  return handler;
}

}  // namespace

void presentError(const FrameworkErrorDetails& details) {
  debugPrint("== Exception caught by " + details.library + " ==");
  debugPrint("The following error was thrown " + details.context + ":");
  debugPrint(details.description);
}

void setFrameworkErrorHandler(FrameworkErrorHandler handler) {
  std::lock_guard lock(handlerMutex());
  currentHandler() = std::move(handler);
}

void reportFrameworkError(const FrameworkErrorDetails& details) {
  // Copied under the lock and called after its release, so a handler can call
  // setFrameworkErrorHandler without deadlocking on the non-recursive mutex.
  FrameworkErrorHandler handler;
  {
    std::lock_guard lock(handlerMutex());
    handler = currentHandler();
  }
  if (handler) {
    handler(details);
  } else {
    presentError(details);
  }
}

}  // namespace toolkit
