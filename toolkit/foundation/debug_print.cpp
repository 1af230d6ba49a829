/*
 * Sends each line to the current sink or, without one, to standard error, under a mutex that also
 * guards changes of the sink. A capture puts back the sink it replaced, so captures have to end in
 * reverse order.
 */
#include "toolkit/foundation/debug_print.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace toolkit {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(std::string_view)>& currentSink() {
  static std::function<void(std::string_view)> sink;
  return sink;
}

}  // namespace

void debugPrint(std::string_view line) {
  std::lock_guard lock(sinkMutex());
  if (const auto& sink = currentSink()) {
    // Runs with the mutex held, so a sink must not call debugPrint itself.
    sink(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stderr);
}

DebugPrintCapture::DebugPrintCapture(std::function<void(std::string_view)> sink) {
  std::lock_guard lock(sinkMutex());
  previous_ = std::exchange(currentSink(), std::move(sink));
}

DebugPrintCapture::~DebugPrintCapture() {
  std::lock_guard lock(sinkMutex());
  currentSink() = std::move(previous_);
}

}  // namespace toolkit
