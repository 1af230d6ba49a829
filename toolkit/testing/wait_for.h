#pragma once

#include <QCoroTask>
#include <exception>
#include <optional>

namespace toolkit {

// Runs a task to its end in a nested event loop, like QCoro::waitFor, but
// rethrows what the task threw instead of waiting forever.
template <typename T>
T waitFor(QCoro::Task<T> task) {
  std::exception_ptr error;
  std::optional<T> result;
  QCoro::waitFor([&]() -> QCoro::Task<> {
    try {
      result.emplace(co_await std::move(task));
    } catch (...) {
      error = std::current_exception();
    }
  }());
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

inline void waitFor(QCoro::Task<> task) {
  std::exception_ptr error;
  QCoro::waitFor([&]() -> QCoro::Task<> {
    try {
      co_await std::move(task);
    } catch (...) {
      error = std::current_exception();
    }
  }());
  if (error) std::rethrow_exception(error);
}

}  // namespace toolkit
