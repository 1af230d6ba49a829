#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "toolkit/channels/task_runner.h"

namespace toolkit {

// The host plug-ins' own thread: one thread with its own task queue.
class PlatformThread final : public TaskRunner {
 public:
  PlatformThread();
  ~PlatformThread() override;
  PlatformThread(const PlatformThread&) = delete;
  PlatformThread& operator=(const PlatformThread&) = delete;

  bool PostTask(std::function<void()> task) override;
  bool RunsTasksOnCurrentThread() const override;

  // Lets the task that runs now finish, drops the queued ones and joins the
  // thread. Later posts are dropped. Idempotent; not callable from the thread.
  void Stop();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace toolkit
