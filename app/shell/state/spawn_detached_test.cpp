/*
 * Follows an error nobody catches through its two stages. spawnDetached runs a task without an
 * awaiter and hands what it throws to the uncaught error handler; reportUncaughtError then prints
 * the error unless a handler takes it. The first tests step tasks with a ResumeGate, and the
 * parameterised one feeds ready-made exceptions straight to the second stage.
 */
#include "app/shell/state/spawn_detached.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/state/resume_gate.h"
#include "app/shell/state/uncaught_error_capture.h"
#include "toolkit/foundation/debug_print.h"
#include "toolkit/foundation/uncaught_error.h"

namespace morvane {
namespace {

QCoro::Task<> throwAfter(ResumeGate& gate, std::string message) {
  co_await gate;
  throw std::runtime_error(message);
}

QCoro::Task<> setAfter(ResumeGate& gate, bool& done) {
  co_await gate;
  done = true;
}

QCoro::Task<> throwAtOnce() {
  throw std::runtime_error("at once");
  // Not reached; it turns the function into a coroutine, so the exception is stored in the task
  // and spawnDetached can report it.
  co_return;
}

TEST(SpawnDetachedTest, RunsTheTaskToItsEndWithoutAnAwaiter) {
  UncaughtErrorCapture errors;
  ResumeGate gate;
  bool done = false;
  spawnDetached(setAfter(gate, done));
  EXPECT_FALSE(done);
  gate.open();
  EXPECT_TRUE(done);
  EXPECT_TRUE(errors.messages.empty());
}

TEST(SpawnDetachedTest, WhatTheTaskThrowsReachesTheUncaughtErrorHandler) {
  UncaughtErrorCapture errors;
  ResumeGate gate;
  spawnDetached(throwAtOnce());
  spawnDetached(throwAfter(gate, "after await"));
  // The first task failed within its spawnDetached call, while the second is still suspended at
  // the gate.
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"at once"}));
  gate.open();
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"at once", "after await"}));
}

struct PrintCase {
  const char* name;
  // True means that the handler took care of the error, so nothing is printed; false lets the
  // message through as if there were no handler.
  std::optional<bool> handlerAnswer;  // none: no handler installed
  bool thrownIsStdException;
  std::vector<std::string> printed;
};

class UncaughtErrorPrintTest : public testing::TestWithParam<PrintCase> {};

TEST_P(UncaughtErrorPrintTest, PrintsWhatNoHandlerTookCareOf) {
  const auto& param = GetParam();
  std::vector<std::string> printed;
  toolkit::DebugPrintCapture capture([&](std::string_view line) { printed.emplace_back(line); });
  if (param.handlerAnswer) {
    toolkit::setUncaughtErrorHandler([answer = *param.handlerAnswer](std::exception_ptr) { return answer; });
  }
  if (param.thrownIsStdException) {
    toolkit::reportUncaughtError(std::make_exception_ptr(std::runtime_error("disk full")));
  } else {
    // An int has no what() to print, so the text falls back to "unknown error".
    toolkit::reportUncaughtError(std::make_exception_ptr(42));
  }
  // The handler is not tied to this test's scope, so it is cleared here; otherwise a case that
  // expects none would meet the previous one's.
  toolkit::setUncaughtErrorHandler({});
  EXPECT_EQ(printed, param.printed);
}

// The names become part of the test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UncaughtErrorPrintTest,
    testing::Values(PrintCase{"NoHandler", std::nullopt, true, {"Unhandled error: disk full"}},
                    PrintCase{"HandlerDeclines", false, true, {"Unhandled error: disk full"}},
                    PrintCase{"HandlerTakesIt", true, true, {}},
                    PrintCase{"NotAnException", std::nullopt, false, {"Unhandled error: unknown error"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane
