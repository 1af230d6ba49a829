#pragma once

#include <exception>
#include <functional>

namespace toolkit {

// Errors that escaped everything that could have handled them: a detached
// coroutine, an event handler. They must never vanish silently.
void reportUncaughtError(std::exception_ptr error);

// Returns true when it has dealt with the error; false lets the toolkit print it.
using UncaughtErrorHandler = std::function<bool(std::exception_ptr)>;

// Replaces the handler; an empty one restores the default (printing).
void setUncaughtErrorHandler(UncaughtErrorHandler handler);

}  // namespace toolkit
