#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <chrono>
#include <functional>

namespace toolkit {

// Handles the thread's events until `done`, or until `bound` has passed;
// false when the bound ran out first. Between events it sleeps: a tick wakes
// it at least every 20 ms to look at `done` again, for what no event
// announces (a file another process writes, another thread's flag).
// processEvents(flags, ms) is no way to wait: it returns at once when nothing
// is pending, so a loop around it keeps a core busy, and on a loaded machine
// takes that core from the other tests.
inline bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  const QDeadlineTimer deadline(bound);
  QTimer tick;
  tick.start(std::chrono::milliseconds(20));
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Handles the thread's events for `span`, sleeping between them.
inline void processEventsFor(std::chrono::milliseconds span) {
  const QDeadlineTimer end(span);
  processEventsUntil([&] { return end.hasExpired(); }, span + std::chrono::seconds(1));
}

}  // namespace toolkit
