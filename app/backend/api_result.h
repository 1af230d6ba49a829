#pragma once

#include <type_traits>
#include <utility>
#include <variant>

#include "app/backend/app_failure.h"

namespace morvane {

template <typename T>
struct SuccessResult {
  T value;
  bool operator==(const SuccessResult&) const = default;
};

template <>
struct SuccessResult<void> {
  bool operator==(const SuccessResult&) const = default;
};

struct FailureResult {
  AppFailure failure;
  bool operator==(const FailureResult&) const = default;
};

// What a repository returns: a value, or the failure to show. Callers fold it.
template <typename T = void>
class ApiResult {
 public:
  // An UnknownFailure; lets results be held before they are known (as
  // QCoro::waitFor does).
  ApiResult() : outcome_(FailureResult{UnknownFailure()}) {}
  ApiResult(SuccessResult<T> success) : outcome_(std::move(success)) {}
  ApiResult(FailureResult failure) : outcome_(std::move(failure)) {}

  bool isSuccess() const { return std::holds_alternative<SuccessResult<T>>(outcome_); }

  // Calls exactly one of the two and returns what it returns.
  template <typename OnFailure, typename OnSuccess>
  decltype(auto) fold(OnFailure&& onFailure, OnSuccess&& onSuccess) const {
    if (const auto* failure = std::get_if<FailureResult>(&outcome_)) {
      return std::forward<OnFailure>(onFailure)(failure->failure);
    }
    if constexpr (std::is_void_v<T>) {
      return std::forward<OnSuccess>(onSuccess)();
    } else {
      return std::forward<OnSuccess>(onSuccess)(std::get<SuccessResult<T>>(outcome_).value);
    }
  }

  bool operator==(const ApiResult& other) const = default;

 private:
  std::variant<SuccessResult<T>, FailureResult> outcome_;
};

}  // namespace morvane
