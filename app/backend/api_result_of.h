#pragma once

#include <QCoroTask>
#include <exception>
#include <type_traits>
#include <utility>

#include "app/backend/api_result.h"

namespace morvane {

// The repositories' rule: a thrown AppFailure becomes its FailureResult,
// anything else an UnknownFailure, and a value a SuccessResult.
template <typename T>
QCoro::Task<ApiResult<T>> apiResultOf(QCoro::Task<T> call) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(call);
      co_return SuccessResult<void>{};
    } else {
      // A named value: g++ 12 frees the awaited value twice when it goes
      // straight into the returned aggregate.
      T value = co_await std::move(call);
      co_return SuccessResult<T>{std::move(value)};
    }
  } catch (const AppFailure& failure) {
    co_return FailureResult{failure};
  } catch (...) {
    co_return FailureResult{UnknownFailure()};
  }
}

}  // namespace morvane
