#include "host/vpn_plugin/request_threads.h"

namespace morvane::host {

RequestThreads::~RequestThreads() {
  std::vector<Running> running;
  {
    const std::lock_guard lock(mutex_);
    running.swap(running_);
  }
  // All are told first, so that they stop side by side.
  for (Running& request : running) request.thread.request_stop();
  for (Running& request : running) request.thread.join();
}

void RequestThreads::Start(std::function<void(std::stop_token stop)> work) {
  const std::lock_guard lock(mutex_);
  // Threads that have ended are joined here, so the list stays short.
  std::erase_if(running_, [](const Running& request) { return request.ended->load(); });
  auto ended = std::make_shared<std::atomic<bool>>(false);
  running_.push_back({std::jthread([work = std::move(work), ended](std::stop_token stop) {
                        work(stop);
                        ended->store(true);
                      }),
                      ended});
}

}  // namespace morvane::host
