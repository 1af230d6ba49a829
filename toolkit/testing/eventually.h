#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <string>

namespace toolkit {

// Runs the event loop until `done`; after a generous bound the test fails
// instead of hanging.
inline void eventually(const std::function<bool()>& done, const std::string& what) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 60'000) {
      ADD_FAILURE() << "never happened: " << what;
      return;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
}

}  // namespace toolkit
