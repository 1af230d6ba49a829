#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <string>

namespace toolkit {

// Runs the event loop until `done`; after `bound` the test fails instead of
// hanging. A test with several waits under ctest's timeout may ask for less.
inline void eventually(const std::function<bool()>& done, const std::string& what,
                       std::chrono::milliseconds bound = std::chrono::minutes(1)) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > bound.count()) {
      ADD_FAILURE() << "never happened: " << what;
      return;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
}

}  // namespace toolkit
