#pragma once

#include <QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/backend/api_error_mapping.h"

namespace morvane {

// What a task ended with: its value, or what it threw.
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::exception_ptr error;

  bool succeeded() const { return !error; }
  // The failure a caller would show for the error.
  AppFailure failure() const { return mapApiError(error); }
};

template <>
struct Outcome<void> {
  std::exception_ptr error;

  bool succeeded() const { return !error; }
  AppFailure failure() const { return mapApiError(error); }
};

// Awaits the task and keeps what it threw, for tasks awaited together.
template <typename T>
QCoro::Task<Outcome<T>> outcomeOf(QCoro::Task<T> task) {
  Outcome<T> outcome;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
    } else {
      outcome.value.emplace(co_await std::move(task));
    }
  } catch (...) {
    outcome.error = std::current_exception();
  }
  co_return outcome;
}

// QCoro::waitFor never returns when the task throws; this does.
template <typename T>
Outcome<T> waitForOutcome(QCoro::Task<T> task) {
  return QCoro::waitFor(outcomeOf(std::move(task)));
}

// The task's value; what it threw is thrown again here, where a test sees it.
template <typename T>
T waitForValue(QCoro::Task<T> task) {
  Outcome<T> outcome = waitForOutcome(std::move(task));
  if (outcome.error) std::rethrow_exception(outcome.error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome.value);
}

}  // namespace morvane
