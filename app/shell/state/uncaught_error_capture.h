/*
 * Installs a process-wide handler on construction, and turns each error passed to it into one
 * entry of messages. Construct it before the code under test runs, then read messages while it is
 * still alive.
 */
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "toolkit/foundation/uncaught_error.h"

namespace morvane {

// For tests: collects the texts of uncaught errors while it lives.
class UncaughtErrorCapture {
 public:
  UncaughtErrorCapture() {
    // The handler holds this, which is why copying is deleted and the destructor replaces the
    // handler.
    toolkit::setUncaughtErrorHandler([this](std::exception_ptr error) {
      try {
        // Rethrowing is how an exception_ptr gives access to its text; what isn't a std::exception
        // is kept as "?".
        std::rethrow_exception(error);
      } catch (const std::exception& exception) {
        messages.emplace_back(exception.what());
      } catch (...) {
        messages.emplace_back("?");
      }
      return true;
    });
  }
  // Sets an empty handler instead of restoring an earlier one, so two captures must not overlap.
  ~UncaughtErrorCapture() { toolkit::setUncaughtErrorHandler({}); }
  UncaughtErrorCapture(const UncaughtErrorCapture&) = delete;
  UncaughtErrorCapture& operator=(const UncaughtErrorCapture&) = delete;

  std::vector<std::string> messages;
};

}  // namespace morvane
