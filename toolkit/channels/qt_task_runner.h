#pragma once

#include <QObject>
#include <QPointer>

#include "toolkit/channels/task_runner.h"

namespace toolkit {

// Runs tasks on the thread of a Qt object (the GUI thread for the app side),
// through its event queue, so they keep the order in which they were posted.
class QtTaskRunner final : public TaskRunner {
 public:
  explicit QtTaskRunner(QObject* context);

  bool PostTask(std::function<void()> task) override;
  bool RunsTasksOnCurrentThread() const override;

 private:
  QPointer<QObject> context_;
};

}  // namespace toolkit
