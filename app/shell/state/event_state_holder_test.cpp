/*
 * Pins down how an event-driven holder runs the handlers registered with on(): add() starts them,
 * they suspend at their awaits, and close() cuts off what they emit later. SampleBloc supplies
 * handlers that wait or throw, and the fixture records the states its listener receives. Most
 * tests step a handler by hand through a ResumeGate and need no event loop; the timer test runs
 * one. Events carry the gate as a raw pointer, so a gate must outlive the handler waiting at it.
 */
#include "app/shell/state/event_state_holder.h"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QEventLoop>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/state/resume_gate.h"
#include "app/shell/state/uncaught_error_capture.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// Emits "<name> waiting", waits at `gate`, then emits "<name> done".
struct WaitAtGate {
  std::string name;
  ResumeGate* gate;
  bool operator==(const WaitAtGate&) const = default;
};
// The same, waiting on a real single-shot timer instead.
struct WaitForTimer {
  std::string name;
  bool operator==(const WaitForTimer&) const = default;
};
struct FailNow {
  std::string message;
  bool operator==(const FailNow&) const = default;
};
struct FailAfterGate {
  std::string message;
  ResumeGate* gate;
  bool operator==(const FailAfterGate&) const = default;
};
struct NobodyHandles {
  bool operator==(const NobodyHandles&) const = default;
};
using SampleEvent = std::variant<WaitAtGate, WaitForTimer, FailNow, FailAfterGate, NobodyHandles>;

class SampleBloc : public EventStateHolder<SampleEvent, std::string> {
 public:
  // What each handler saw of the holder after its await: it must still be readable.
  std::vector<std::string> resumedWhileClosed;
  std::function<void()> onDestroyed;

  SampleBloc() : EventStateHolder(std::string("initial")) {
    // A lambda's captures are not copied into its coroutine frame: after the await, `this` is read
    // through the closure and `event` through a reference, so both must still exist when the
    // handler resumes.
    on<WaitAtGate>([this](const WaitAtGate& event) -> QCoro::Task<> {
      emitState(event.name + " waiting");
      co_await *event.gate;
      noteResumed(event.name);
      emitState(event.name + " done");
    });
    on<WaitForTimer>([this](const WaitForTimer& event) -> QCoro::Task<> {
      emitState(event.name + " waiting");
      co_await QCoro::sleepFor(1ms);
      noteResumed(event.name);
      emitState(event.name + " done");
    });
    on<FailNow>([](const FailNow& event) -> QCoro::Task<> {
      throw std::runtime_error(event.message);
      // Not reached, but it makes the lambda a coroutine, so the exception is stored in the task
      // instead of leaving the call.
      co_return;
    });
    on<FailAfterGate>([](const FailAfterGate& event) -> QCoro::Task<> {
      co_await *event.gate;
      throw std::runtime_error(event.message);
    });
  }

  ~SampleBloc() override {
    // The destructor body runs before the members are destroyed, so the callback can still read
    // resumedWhileClosed.
    if (onDestroyed) onDestroyed();
  }

 private:
  void noteResumed(const std::string& name) {
    // Emits after close() are dropped, so this list is the only trace that a handler went on after
    // its holder closed.
    if (isClosed()) resumedWhileClosed.push_back(name);
  }
};

class EventStateHolderTest : public testing::Test {
 protected:
  void SetUp() override {
    subscription_ = bloc->listen([this](const std::string& state) { delivered.push_back(state); });
  }

  std::shared_ptr<SampleBloc> bloc = std::make_shared<SampleBloc>();
  std::vector<std::string> delivered;

 private:
  // Declared last and so destroyed first: the listener that writes to `delivered` is cancelled
  // before that vector goes.
  StateSubscription subscription_;
};

TEST_F(EventStateHolderTest, AddStartsTheHandlerAtOnce) {
  ResumeGate gate;
  bloc->add(WaitAtGate{"a", &gate});
  EXPECT_EQ(bloc->state(), "a waiting");
  // "initial" is absent because listen() passes on only the states emitted after it.
  EXPECT_EQ(delivered, (std::vector<std::string>{"a waiting"}));
  gate.open();
  EXPECT_EQ(delivered, (std::vector<std::string>{"a waiting", "a done"}));
}

TEST_F(EventStateHolderTest, HandlersOfTwoEventsInterleaveAtTheirAwaits) {
  ResumeGate first;
  ResumeGate second;
  bloc->add(WaitAtGate{"a", &first});
  bloc->add(WaitAtGate{"b", &second});
  // Opened in the reverse order of the adds: "b" finishes while "a" still waits, so one handler
  // does not queue behind another.
  second.open();
  first.open();
  EXPECT_EQ(delivered, (std::vector<std::string>{"a waiting", "b waiting", "b done", "a done"}));
}

TEST_F(EventStateHolderTest, AHandlerSuspendedWhileItsHolderIsClosedAndDroppedResumesSafely) {
  ResumeGate gate;
  std::vector<std::string> resumedWhileClosed;
  // Captures a raw pointer, since a shared one stored inside the holder would keep the holder
  // alive for good. The result goes to a local because the holder's own list dies with it.
  bloc->onDestroyed = [&, raw = bloc.get()] { resumedWhileClosed = raw->resumedWhileClosed; };
  bloc->add(WaitAtGate{"a", &gate});
  std::weak_ptr<SampleBloc> watch = bloc;
  bloc->close();
  bloc.reset();
  ASSERT_FALSE(watch.expired()) << "the suspended handler must keep its holder";
  ASSERT_TRUE(gate.hasWaiter());

  gate.open();

  // open() resumes the handler inside the call, so the handler has ended and dropped its reference
  // before open() returns.
  EXPECT_TRUE(watch.expired()) << "the holder goes with its last handler";
  EXPECT_EQ(resumedWhileClosed, (std::vector<std::string>{"a"}));
  EXPECT_EQ(delivered, (std::vector<std::string>{"a waiting"}));
}

TEST_F(EventStateHolderTest, AHandlerWaitingOnATimerOutlivesTheClosedHolderSafely) {
  bloc->add(WaitForTimer{"a"});
  QEventLoop loop;
  std::vector<std::string> resumedWhileClosed;
  // Setting this after add() is early enough, as the timer can fire only once the loop runs. The
  // holder's destruction is what quits the loop.
  bloc->onDestroyed = [&, raw = bloc.get()] {
    resumedWhileClosed = raw->resumedWhileClosed;
    loop.quit();
  };
  bloc->close();
  bloc.reset();
  loop.exec();
  EXPECT_EQ(resumedWhileClosed, (std::vector<std::string>{"a"}));
  EXPECT_EQ(delivered, (std::vector<std::string>{"a waiting"}));
}

TEST_F(EventStateHolderTest, AnExceptionEscapingAHandlerReachesTheUncaughtErrorHandler) {
  UncaughtErrorCapture errors;
  ResumeGate gate;
  bloc->add(FailNow{"failed at once"});
  bloc->add(FailAfterGate{"failed after await", &gate});
  // The first exception did not come out of add(), and the second handler is still waiting at its
  // gate.
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"failed at once"}));
  gate.open();
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"failed at once", "failed after await"}));

  // A handler that threw leaves the holder usable: a later event still runs to its end.
  ResumeGate next;
  bloc->add(WaitAtGate{"next", &next});
  next.open();
  EXPECT_EQ(bloc->state(), "next done");
}

TEST_F(EventStateHolderTest, AnEventWithoutAHandlerIsAProgrammingError) {
  // Unlike an exception from a handler, this one reaches the caller of add() directly.
  EXPECT_THROW(bloc->add(NobodyHandles{}), std::logic_error);
}

TEST_F(EventStateHolderTest, EventsAddedAfterCloseAreDropped) {
  ResumeGate gate;
  bloc->close();
  bloc->add(WaitAtGate{"a", &gate});
  // A handler that had started would be waiting here, so an empty gate shows that it never ran.
  EXPECT_FALSE(gate.hasWaiter());
  EXPECT_EQ(bloc->state(), "initial");
  EXPECT_TRUE(delivered.empty());
}

TEST(EventStateHolderRegistrationTest, RegisteringAKindTwiceIsAProgrammingError) {
  struct Twice : EventStateHolder<std::variant<NobodyHandles>, int> {
    Twice() : EventStateHolder(0) {
      on<NobodyHandles>([](const NobodyHandles&) -> QCoro::Task<> { co_return; });
      on<NobodyHandles>([](const NobodyHandles&) -> QCoro::Task<> { co_return; });
    }
  };
  // The second on() throws out of the constructor, and std::make_shared passes that on.
  EXPECT_THROW(std::make_shared<Twice>(), std::logic_error);
}

TEST(EventStateHolderRegistrationTest, AHolderNotOwnedByASharedPointerCannotRunHandlers) {
  // No shared_ptr owns this object, so a handler could not take the reference that keeps its
  // holder alive.
  SampleBloc unowned;
  ResumeGate gate;
  EXPECT_THROW(unowned.add(WaitAtGate{"a", &gate}), std::bad_weak_ptr);
}

}  // namespace
}  // namespace morvane
