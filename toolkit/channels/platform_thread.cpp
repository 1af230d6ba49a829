#include "toolkit/channels/platform_thread.h"

namespace toolkit {

PlatformThread::PlatformThread() : thread_([this] { Run(); }) {}

PlatformThread::~PlatformThread() { Stop(); }

bool PlatformThread::PostTask(std::function<void()> task) {
  // Notified under the lock: once Stop has the lock, no poster touches the
  // condition any more, so the thread object may go right after Stop.
  std::lock_guard lock(mutex_);
  if (stopping_) return false;
  tasks_.push_back(std::move(task));
  wake_.notify_one();
  return true;
}

bool PlatformThread::RunsTasksOnCurrentThread() const {
  return std::this_thread::get_id() == thread_.get_id();
}

void PlatformThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_one();
  }
  if (thread_.joinable()) thread_.join();
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
  }
}

void PlatformThread::Run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace toolkit
