/*
 * Covers what a StateHolder promises its listeners: equal states are dropped, order holds even
 * when a listener emits, subscribes or cancels during a delivery, a throwing listener does not
 * stop the others, and close() ends it all. The tests attach listeners that log what they get,
 * emit a few states and compare the log. Deliveries run inside the emitting call, so results can
 * be checked right after it; only the test whose timer must fire runs an event loop. The last
 * tests cover what close() releases.
 */
#include "app/shell/state/state_holder.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/shell/state/method_state_holder.h"
#include "app/shell/state/uncaught_error_capture.h"

namespace morvane {
namespace {

// Opens the protected emitState, context() and keepUntilClose() to the tests.
class NumberHolder : public MethodStateHolder<int> {
 public:
  NumberHolder() : MethodStateHolder(0) {}
  void set(int value) { emitState(value); }
  using StateHolderBase::context;
  using StateHolderBase::keepUntilClose;
};

// Listens for the life of the test and records what it receives.
struct Recorder {
  // The listener captures `this`, so a Recorder has to stay where it was constructed.
  explicit Recorder(NumberHolder& holder)
      : subscription(holder.listen([this](int value) { values.push_back(value); })) {}
  // Must be declared before `subscription`: it then exists before the listener can run and is
  // destroyed only after the listener is cancelled.
  std::vector<int> values;
  StateSubscription subscription;
};

TEST(StateHolderTest, DropsAStateEqualToTheCurrentOne) {
  auto holder = std::make_shared<NumberHolder>();
  Recorder recorder(*holder);
  // The first 0 equals the initial state and is dropped, as are the repeats. The second run of 1
  // is delivered, because a state is compared only with the current one, not with earlier ones.
  // Nine calls give four deliveries.
  for (int value : {0, 1, 1, 2, 2, 2, 1, 0, 0}) holder->set(value);
  EXPECT_EQ(recorder.values, (std::vector<int>{1, 2, 1, 0}));
  EXPECT_EQ(holder->state(), 0);
}

struct Idle {
  bool operator==(const Idle&) const = default;
};
struct Loading {
  bool operator==(const Loading&) const = default;
};
struct Failed {
  std::string message;
  bool operator==(const Failed&) const = default;
};
struct Retrying {
  std::string message;
  bool operator==(const Retrying&) const = default;
};
using SampleState = std::variant<Idle, Loading, Failed, Retrying>;

class SampleHolder : public MethodStateHolder<SampleState> {
 public:
  SampleHolder() : MethodStateHolder(Idle{}) {}
  void set(SampleState next) { emitState(std::move(next)); }
};

TEST(StateHolderTest, AStateOfTheSameClassWithEqualFieldsIsDropped) {
  auto holder = std::make_shared<SampleHolder>();
  std::vector<SampleState> received;
  auto subscription = holder->listen([&](const SampleState& state) { received.push_back(state); });
  // Variants are equal only if they hold the same alternative with equal fields. So the first Idle
  // is dropped as the initial state, Failed{"later"} counts as new after Failed{"offline"}, and
  // Retrying{"later"} as new after Failed{"later"} despite the same text.
  const std::vector<SampleState> emitted = {
      Idle{},           Loading{},        Loading{},         Failed{"offline"}, Failed{"offline"},
      Failed{"later"},  Retrying{"later"}, Retrying{"later"}, Idle{}};
  for (const auto& state : emitted) holder->set(state);
  EXPECT_EQ(received, (std::vector<SampleState>{Loading{}, Failed{"offline"}, Failed{"later"},
                                                Retrying{"later"}, Idle{}}));
}

TEST(StateHolderTest, AStateEmittedDuringADeliveryWaitsUntilEveryListenerHadThePreviousOne) {
  auto holder = std::make_shared<NumberHolder>();
  std::vector<std::string> log;
  std::optional<int> stateSeenAfterEmit;
  auto first = holder->listen([&](int value) {
    log.push_back("first " + std::to_string(value));
    if (value == 1) {
      // This nested emit changes the state at once but only queues the delivery, because one is
      // already running. The outer loop picks up the 2 after "second 1".
      holder->set(2);
      stateSeenAfterEmit = holder->state();
    }
  });
  auto second = holder->listen([&](int value) { log.push_back("second " + std::to_string(value)); });
  holder->set(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1", "first 2", "second 2"}));
  // state() can run ahead of the deliveries: it already gave 2 while the listeners were still
  // being told of 1.
  EXPECT_EQ(stateSeenAfterEmit, 2);
}

TEST(StateHolderTest, ListenersCancelledDuringADeliveryGetNothingMore) {
  auto holder = std::make_shared<NumberHolder>();
  std::vector<std::string> log;
  // Optionals declared up front, so that the first listener can name both subscriptions before
  // they are assigned.
  std::optional<StateSubscription> self;
  std::optional<StateSubscription> later;
  self = holder->listen([&](int value) {
    log.push_back("self " + std::to_string(value));
    // Cancelling only marks the slot inactive. The listener's function is released when the
    // delivery has ended, so its captures are still valid on the next line.
    self.reset();   // destroys the running listener's own subscription
    later.reset();  // and one that has not had this state yet
  });
  later = holder->listen([&](int value) { log.push_back("later " + std::to_string(value)); });
  auto last = holder->listen([&](int value) { log.push_back("last " + std::to_string(value)); });
  holder->set(1);
  holder->set(2);
  EXPECT_EQ(log, (std::vector<std::string>{"self 1", "last 1", "last 2"}));
}

TEST(StateHolderTest, AListenerAddedDuringADeliveryGetsOnlyLaterStates) {
  auto holder = std::make_shared<NumberHolder>();
  std::vector<int> lateValues;
  std::optional<StateSubscription> late;
  auto first = holder->listen([&](int value) {
    if (value != 1) return;
    // State 1 went out with sequence 0, so this listener starts at sequence 1, the number that
    // state 2 gets. Without the early return above, state 2 would replace the subscription.
    late = holder->listen([&](int lateValue) { lateValues.push_back(lateValue); });
  });
  auto second = holder->listen([&](int) {});
  holder->set(1);
  holder->set(2);
  EXPECT_EQ(lateValues, (std::vector<int>{2}));
}

TEST(StateHolderTest, DeliversNothingAfterClose) {
  auto holder = std::make_shared<NumberHolder>();
  Recorder recorder(*holder);
  holder->set(1);
  holder->close();
  holder->set(2);
  // Listening to a closed holder is allowed: it returns an inactive subscription and does not
  // store the listener.
  auto lateSubscription = holder->listen([&](int value) { recorder.values.push_back(value); });
  holder->set(3);
  EXPECT_TRUE(holder->isClosed());
  // After close() an emit leaves the state itself unchanged too, not just the listeners.
  EXPECT_EQ(holder->state(), 1);
  EXPECT_EQ(recorder.values, (std::vector<int>{1}));
  EXPECT_FALSE(recorder.subscription.isActive());
  EXPECT_FALSE(lateSubscription.isActive());
}

TEST(StateHolderTest, CloseDuringADeliveryStopsItAndDropsWhatWasQueued) {
  auto holder = std::make_shared<NumberHolder>();
  std::vector<std::string> log;
  auto first = holder->listen([&](int value) {
    log.push_back("first " + std::to_string(value));
    // 11 becomes the state and is queued, then close() clears the queue. The running delivery
    // checks for the close before each listener, so "second 1" is missing as well.
    holder->set(value + 10);
    holder->close();
  });
  auto second = holder->listen([&](int value) { log.push_back("second " + std::to_string(value)); });
  holder->set(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
}

TEST(StateHolderTest, AThrowingListenerIsReportedAndTheOthersStillListen) {
  UncaughtErrorCapture errors;
  auto holder = std::make_shared<NumberHolder>();
  // Each listener call is guarded on its own, so the throw neither skips the recorder behind it
  // nor ends this subscription: two states give two reports.
  auto throwing = holder->listen([](int) { throw std::runtime_error("listener broke"); });
  Recorder recorder(*holder);
  holder->set(1);
  holder->set(2);
  EXPECT_EQ(recorder.values, (std::vector<int>{1, 2}));
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"listener broke", "listener broke"}));
}

TEST(StateHolderTest, CloseDeletesTheContextWithItsTimersAndConnections) {
  auto holder = std::make_shared<NumberHolder>();
  // The context is the timer's parent and deletes it; the QPointer then turns null, which makes
  // the deletion visible. No loop runs here, so the timer does not fire.
  QPointer<QTimer> timer = new QTimer(holder->context());
  timer->start(0);
  QObject source;
  int calls = 0;
  // With the context as receiver, Qt drops the connection when the context is deleted, so only the
  // "before" change is counted.
  QObject::connect(&source, &QObject::objectNameChanged, holder->context(), [&] { ++calls; });
  source.setObjectName("before");
  holder->close();
  source.setObjectName("after");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(timer.isNull());
  EXPECT_EQ(holder->context(), nullptr);
}

TEST(StateHolderTest, ATimerOfTheContextMayCloseItsHolder) {
  auto holder = std::make_shared<NumberHolder>();
  QEventLoop loop;
  auto* timer = new QTimer(holder->context());
  timer->setSingleShot(true);
  // close() deletes the context, and with it the timer whose timeout is still being handled. The
  // callback must not touch either of them afterwards, and uses only the loop.
  QObject::connect(timer, &QTimer::timeout, holder->context(), [&] {
    holder->close();
    loop.quit();
  });
  timer->start(0);
  loop.exec();
  EXPECT_TRUE(holder->isClosed());
}

struct Released {
  std::vector<std::string>* log;
  std::string name;
  Released(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  // Clears the source's log, so the moved-from objects left behind on the way into the holder stay
  // silent and each name is logged once.
  Released(Released&& other) noexcept : log(std::exchange(other.log, nullptr)), name(std::move(other.name)) {}
  ~Released() {
    if (log) log->push_back(name);
  }
};

TEST(StateHolderTest, CloseReleasesKeptResourcesInTheOrderTheyWereKept) {
  auto holder = std::make_shared<NumberHolder>();
  std::vector<std::string> log;
  holder->keepUntilClose(Released(&log, "watchdog"));
  holder->keepUntilClose(Released(&log, "status"));
  holder->keepUntilClose(Released(&log, "stats"));
  EXPECT_TRUE(log.empty());
  holder->close();
  EXPECT_EQ(log, (std::vector<std::string>{"watchdog", "status", "stats"}));
  // Once closed, the holder does not store the resource: it is released before the call returns.
  holder->keepUntilClose(Released(&log, "late"));
  EXPECT_EQ(log.back(), "late");
}

TEST(StateHolderTest, AKeptSubscriptionToAnotherHolderEndsAtClose) {
  auto source = std::make_shared<NumberHolder>();
  auto follower = std::make_shared<NumberHolder>();
  // Source state 1 makes the follower 2. Closing the follower destroys the kept subscription,
  // which cancels this listener, so source state 2 is not passed on as 4.
  follower->keepUntilClose(source->listen([&](int value) { follower->set(value * 2); }));
  source->set(1);
  follower->close();
  source->set(2);
  EXPECT_EQ(follower->state(), 2);
}

}  // namespace
}  // namespace morvane
