#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace morvane::host {

// Threads that answer requests on their own, owned by whoever starts them:
// destroying this asks each one still running to stop and waits for it, so
// none outlives what it works with.
class RequestThreads {
 public:
  RequestThreads() = default;
  ~RequestThreads();
  RequestThreads(const RequestThreads&) = delete;
  RequestThreads& operator=(const RequestThreads&) = delete;

  // Runs `work` on a thread of its own; its token is stopped at the
  // destruction. Throws what starting a thread throws.
  void Start(std::function<void(std::stop_token stop)> work);

 private:
  struct Running {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };

  std::mutex mutex_;
  std::vector<Running> running_;
};

}  // namespace morvane::host
