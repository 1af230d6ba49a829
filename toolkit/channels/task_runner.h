#pragma once

#include <functional>

namespace toolkit {

// A queue of tasks run one after another on one thread, in the order posted.
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  // Safe from any thread. False when the runner has stopped and dropped it.
  virtual bool PostTask(std::function<void()> task) = 0;
  virtual bool RunsTasksOnCurrentThread() const = 0;
};

}  // namespace toolkit
