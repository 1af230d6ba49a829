#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace morvane::host {

inline constexpr std::chrono::milliseconds kCoreWatchPeriod{250};

// Looks after a running core from a thread of its own: once a period it asks
// `check`, which answers whether to go on watching. Nothing is told when the
// core ends by itself, so it has to be asked.
class CoreWatch {
 public:
  explicit CoreWatch(std::function<bool()> check, std::chrono::milliseconds period = kCoreWatchPeriod);
  ~CoreWatch();
  CoreWatch(const CoreWatch&) = delete;
  CoreWatch& operator=(const CoreWatch&) = delete;

  // Starts watching unless a watch runs. False when no thread could be
  // started.
  bool Start();
  // Wakes the thread and waits for it: at most the check that is under way.
  // Never from the check itself.
  void Stop();

 private:
  void WatchLoop();

  const std::function<bool()> check_;
  const std::chrono::milliseconds period_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool watching_ = false;
  bool stopAsked_ = false;
  std::thread thread_;
};

}  // namespace morvane::host
