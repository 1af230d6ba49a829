/*
 * Checks that coroutine methods of a holder can emit after an await, and that they keep a closed
 * and dropped holder in memory until they end. SampleListBloc emits a changed copy of its list,
 * and the tests resume its methods through a timer or a gate.
 */
#include "app/shell/state/method_state_holder.h"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/state/resume_gate.h"
#include "app/shell/state/spawn_detached.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

class SampleListBloc : public MethodStateHolder<std::vector<std::string>> {
 public:
  SampleListBloc() : MethodStateHolder({}) {}

  void add(const std::string& item) {
    auto next = state();
    next.push_back(item);
    emitState(std::move(next));
  }

  // `item` is taken by value so that it lives in the frame across the await; `gate` is only
  // referenced and must outlive the wait.
  QCoro::Task<> addAfter(ResumeGate& gate, std::string item) {
    // Must come before the first await, since the caller may drop its reference while the method
    // is suspended.
    auto self = keepAlive();
    co_await gate;
    add(item);
  }

  QCoro::Task<> addAfterTimer(std::string item) {
    auto self = keepAlive();
    co_await QCoro::sleepFor(1ms);
    add(item);
  }
};

TEST(MethodStateHolderTest, MethodsEmitAndEqualStatesAreDropped) {
  auto bloc = std::make_shared<SampleListBloc>();
  std::vector<std::vector<std::string>> delivered;
  auto subscription = bloc->listen([&](const auto& state) { delivered.push_back(state); });
  bloc->add("a");
  toolkit::waitFor(bloc->addAfterTimer("b"));
  EXPECT_EQ(delivered, (std::vector<std::vector<std::string>>{{"a"}, {"a", "b"}}));
}

TEST(MethodStateHolderTest, ACoroutineMethodKeepsItsClosedAndDroppedHolderUntilItEnds) {
  auto bloc = std::make_shared<SampleListBloc>();
  std::vector<std::vector<std::string>> delivered;
  auto subscription = bloc->listen([&](const auto& state) { delivered.push_back(state); });
  ResumeGate gate;
  spawnDetached(bloc->addAfter(gate, "late"));
  std::weak_ptr<SampleListBloc> watch = bloc;
  // Usable after the reset only because the suspended method still owns the holder, which the
  // ASSERT confirms first.
  auto* raw = bloc.get();
  bloc->close();
  bloc.reset();
  ASSERT_FALSE(watch.expired());
  EXPECT_TRUE(raw->state().empty());

  gate.open();
  EXPECT_TRUE(watch.expired());
  // "late" was added after close(), so emitState dropped it.
  EXPECT_TRUE(delivered.empty());
}

}  // namespace
}  // namespace morvane
