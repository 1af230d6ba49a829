/*
 * Checks that a result hands its content to the matching callback and that apiResultOf turns a
 * coroutine's value or exception into such a result. Small coroutines stand in for repository
 * calls, and QCoro::waitFor runs each wrapped task to its end.
 */
#include "app/backend/api_result.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <stdexcept>

#include "app/backend/api_result_of.h"

namespace morvane {
namespace {

TEST(ApiResult, FoldCallsOnlyTheMatchingSide) {
  const ApiResult<int> success = SuccessResult<int>{7};
  const ApiResult<int> failure = FailureResult{NotFoundFailure()};
  int failures = 0;
  EXPECT_EQ(success.fold([&](const AppFailure&) { ++failures; return 0; }, [](int value) { return value * 2; }), 14);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(failure.fold([](const AppFailure& f) { return f.message(); }, [](int) { return QString(); }),
            "Resource not found.");
  EXPECT_TRUE(success.isSuccess());
  EXPECT_FALSE(failure.isSuccess());
}

TEST(ApiResult, VoidSuccessFoldsWithoutValue) {
  const ApiResult<> done = SuccessResult<void>{};
  EXPECT_TRUE(done.fold([](const AppFailure&) { return false; }, [] { return true; }));
}

// The copy drops the named type, yet still equals a ServerFailure, since comparison looks only at
// kind and message.
TEST(ApiResult, NamedFailuresCopyIntoPlainFailures) {
  const AppFailure copied = ServerFailure("Busy");
  EXPECT_EQ(copied.kind(), AppFailure::Kind::Server);
  EXPECT_EQ(copied, ServerFailure("Busy"));
  EXPECT_NE(copied, ServerFailure("Other"));
  EXPECT_EQ(StorageFailure().message(), "Local storage error.");
}

QCoro::Task<int> succeeds() { co_return 5; }
// The co_return after the throw is never reached but makes this a coroutine. Without it the
// exception would leave at the call itself, before apiResultOf could catch it.
QCoro::Task<int> throwsFailure() {
  throw PermissionFailure();
  co_return 0;
}
QCoro::Task<int> throwsOther() {
  throw std::runtime_error("parse error");
  co_return 0;
}
QCoro::Task<void> finishes() { co_return; }

TEST(ApiResultOf, TurnsOutcomesIntoResults) {
  EXPECT_EQ(QCoro::waitFor(apiResultOf(succeeds())), ApiResult<int>(SuccessResult<int>{5}));
  EXPECT_EQ(QCoro::waitFor(apiResultOf(throwsFailure())), ApiResult<int>(FailureResult{PermissionFailure()}));
  EXPECT_EQ(QCoro::waitFor(apiResultOf(throwsOther())), ApiResult<int>(FailureResult{UnknownFailure()}));
  EXPECT_TRUE(QCoro::waitFor(apiResultOf(finishes())).isSuccess());
}

}  // namespace
}  // namespace morvane
