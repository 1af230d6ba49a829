#include "app/shell/state/spawn_detached.h"

#include <exception>
#include <utility>

#include "toolkit/foundation/uncaught_error.h"

namespace morvane {
namespace {

// The returned task is dropped at once; QCoro then frees the frame when it ends.
QCoro::Task<> awaitAndReport(QCoro::Task<> task) {
  try {
    co_await task;
  } catch (...) {
    toolkit::reportUncaughtError(std::current_exception());
  }
}

}  // namespace

void spawnDetached(QCoro::Task<> task) { awaitAndReport(std::move(task)); }

}  // namespace morvane
