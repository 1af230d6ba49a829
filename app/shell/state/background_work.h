#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <utility>

namespace morvane {

// Runs `work` on Qt's global thread pool; the future carries its result and
// can be awaited on the GUI thread. `work` must not throw.
template <typename Work>
auto runInBackground(Work work) {
  using Result = decltype(work());
  auto promise = std::make_shared<QPromise<Result>>();
  QFuture<Result> future = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
    promise->addResult(work());
    promise->finish();
  });
  return future;
}

}  // namespace morvane
