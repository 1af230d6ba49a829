/*
 * Runs the check on a separate thread until it answers false or Stop asks for the end. The mutex
 * guards the two flags, which both sides use, but not thread_, so calls to Start and Stop must not
 * overlap.
 */
#include "host/vpn_plugin/core_watch.h"

#include <system_error>

namespace morvane::host {

CoreWatch::CoreWatch(std::function<bool()> check, std::chrono::milliseconds period)
    : check_(std::move(check)), period_(period) {}

CoreWatch::~CoreWatch() { Stop(); }

bool CoreWatch::Start() {
  {
    const std::lock_guard lock(mutex_);
    if (watching_) return true;
  }
  // A watch that ended by itself is joined before the next one starts.
  if (thread_.joinable()) thread_.join();
  const std::lock_guard lock(mutex_);
  watching_ = true;
  // Clears an earlier Stop's request, which would end the new thread before its first check.
  stopAsked_ = false;
  try {
    thread_ = std::thread(&CoreWatch::WatchLoop, this);
    return true;
  } catch (const std::system_error&) {
    watching_ = false;
    return false;
  }
}

void CoreWatch::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopAsked_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  const std::lock_guard lock(mutex_);
  watching_ = false;
}

void CoreWatch::WatchLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (wake_.wait_for(lock, period_, [this] { return stopAsked_; })) break;
    // Unlocked during the check, so that Stop can leave its request meanwhile.
    lock.unlock();
    const bool goOn = check_();
    lock.lock();
    if (!goOn) break;
  }
  watching_ = false;
}

}  // namespace morvane::host
