#pragma once

#include <exception>
#include <functional>
#include <string>

#include "toolkit/foundation/describe_exception.h"

namespace toolkit {

// An error raised while building, laying out or painting a view.
struct FrameworkErrorDetails {
  std::exception_ptr exception;
  std::string description;  // The error's own text.
  std::string context;      // Where it happened, e.g. "while painting HomeView".
  std::string library = "widgets library";
};

using FrameworkErrorHandler = std::function<void(const FrameworkErrorDetails&)>;

// The toolkit's usual report of a framework error: a block on the debug print.
void presentError(const FrameworkErrorDetails& details);

// The hook for framework errors; without one, presentError runs.
void setFrameworkErrorHandler(FrameworkErrorHandler handler);
void reportFrameworkError(const FrameworkErrorDetails& details);

}  // namespace toolkit
