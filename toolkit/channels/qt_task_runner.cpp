#include "toolkit/channels/qt_task_runner.h"

#include <QThread>

namespace toolkit {

QtTaskRunner::QtTaskRunner(QObject* context) : context_(context) {}

bool QtTaskRunner::PostTask(std::function<void()> task) {
  // QPointer is not thread-safe to read while the object dies; the context
  // must outlive the runner, which the engine and the tests guarantee.
  QObject* context = context_.data();
  if (context == nullptr) return false;
  return QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
}

bool QtTaskRunner::RunsTasksOnCurrentThread() const {
  return context_ && QThread::currentThread() == context_->thread();
}

}  // namespace toolkit
