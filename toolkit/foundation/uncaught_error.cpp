/*
 * Hands an escaped exception to a replaceable, mutex-guarded handler and prints it when no handler
 * is set or the handler does not deal with it.
 */
#include "toolkit/foundation/uncaught_error.h"

#include <mutex>
#include <string>
#include <utility>

#include "toolkit/foundation/debug_print.h"
#include "toolkit/foundation/describe_exception.h"

namespace toolkit {
namespace {

std::mutex& handlerMutex() {
  static std::mutex mutex;
  return mutex;
}

UncaughtErrorHandler& currentHandler() {
  static UncaughtErrorHandler handler;
  return handler;
}

}  // namespace

void reportUncaughtError(std::exception_ptr error) {
  if (!error) return;
  UncaughtErrorHandler handler;
  {
    std::lock_guard lock(handlerMutex());
    handler = currentHandler();
  }
  // Called outside the lock, so a handler may report or replace itself.
  bool handled = false;
  if (handler) {
    try {
      handled = handler(error);
    } catch (...) {
      // A handler that throws counts as not having handled the error: the original error is still
      // printed, and the handler's own exception is dropped.
      handled = false;
    }
  }
  if (!handled) debugPrint("Unhandled error: " + describeException(error));
}

void setUncaughtErrorHandler(UncaughtErrorHandler handler) {
  std::lock_guard lock(handlerMutex());
  currentHandler() = std::move(handler);
}

}  // namespace toolkit
