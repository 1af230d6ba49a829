#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "toolkit/testing/process_events.h"

namespace toolkit {

// Runs the event loop until `done`; after `bound` the test fails instead of
// hanging. A test with several waits under ctest's timeout may ask for less.
inline void eventually(const std::function<bool()>& done, const std::string& what,
                       std::chrono::milliseconds bound = std::chrono::minutes(1)) {
  if (!processEventsUntil(done, bound)) ADD_FAILURE() << "never happened: " << what;
}

}  // namespace toolkit
