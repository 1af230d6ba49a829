/*
 * Runs the app side of the method and event channels against their host side through one
 * MessengerHub, with host handlers on a real PlatformThread and replies resumed on Qt's GUI
 * thread. A call travels from the app side to the host handler, and its reply comes back as a task
 * on the Qt runner. The tests themselves occupy the GUI thread, so they must keep processing Qt
 * events while they wait; a plain block would hold back the very reply they wait for.
 * StreamFixture supplies the host's event stream, its state shared between threads under a mutex.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QThread>
#include <QTimer>
#include <thread>

#include "toolkit/channels/app_event_channel.h"
#include "toolkit/channels/app_method_channel.h"
#include "toolkit/channels/event_channel.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/method_channel.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/testing/process_events.h"

namespace toolkit {
namespace {

// The engine's arrangement: host handlers on a platform thread, the app on
// Qt's GUI thread.
class AppChannelsTest : public testing::Test {
 protected:
  // The hub stops first, so that it no longer hands messages to the host thread when that thread
  // stops. Channels local to a test body are already destroyed by then and have removed their
  // handlers from a hub that still exists.
  ~AppChannelsTest() override {
    hub_.Stop();
    hostThread_.Stop();
  }

  // The channel is a local, which is enough because waitFor returns after the task has finished.
  // An exception thrown by the task comes out of this call, which the error tests rely on.
  EncodableValue Invoke(const std::string& channel, const std::string& method, EncodableValue args = {}) {
    AppMethodChannel appChannel(hub_.AppSide(), channel);
    return toolkit::waitFor(appChannel.invokeMethod(method, std::move(args)));
  }

  // Runs the GUI loop until `done` holds; every step is an event delivery.
  static void SpinUntil(const std::function<bool()>& done) {
    toolkit::processEventsUntil(done, std::chrono::minutes(1));
  }

  // Lets everything already posted to the host thread and back run.
  void RoundTrip() {
    // A plain bool is enough: it is set by a task of the Qt runner, on the same thread that reads
    // it in SpinUntil. The inner task is posted from the host thread, so it queues behind replies
    // that earlier host tasks have posted.
    bool back = false;
    hostThread_.PostTask([this, &back] { appRunner_.PostTask([&back] { back = true; }); });
    SpinUntil([&] { return back; });
  }

  // The hub is built on both runners, so it is declared after them and destroyed before them.
  PlatformThread hostThread_;
  QtTaskRunner appRunner_{QCoreApplication::instance()};
  MessengerHub hub_{hostThread_, appRunner_};
};

TEST_F(AppChannelsTest, CallIsAnsweredOnThePlatformThreadAndResumesOnTheGuiThread) {
  MethodChannel host(hub_.HostSide(), "test/vpn");
  // Atomic because the handler writes it on the host thread while the test reads it on the GUI
  // thread.
  std::atomic<bool> onPlatformThread{false};
  host.SetMethodCallHandler([&](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    onPlatformThread = hostThread_.RunsTasksOnCurrentThread();
    result->Success(EncodableValue(EncodableMap{{"echo", call.arguments}}));
  });

  AppMethodChannel channel(hub_.AppSide(), "test/vpn");
  QThread* resumedOn = nullptr;
  // The coroutine uses the captures of a temporary lambda. That works because waitFor completes
  // the task within the same full expression, before the lambda is destroyed.
  const EncodableValue reply = toolkit::waitFor([&]() -> QCoro::Task<EncodableValue> {
    EncodableValue value = co_await channel.invokeMethod("ping", EncodableValue(int64_t{42}));
    resumedOn = QThread::currentThread();
    co_return value;
  }());

  EXPECT_TRUE(onPlatformThread);
  EXPECT_EQ(resumedOn, QCoreApplication::instance()->thread());
  ASSERT_NE(reply.Find("echo"), nullptr);
  EXPECT_EQ(*reply.Find("echo"), EncodableValue(int64_t{42}));
}

TEST_F(AppChannelsTest, ErrorReplyThrowsWithCodeAndMessage) {
  MethodChannel host(hub_.HostSide(), "test/vpn");
  host.SetMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResult> result) {
    result->Error("DNS_FAILED", "Could not resolve server address");
  });

  try {
    Invoke("test/vpn", "connect");
    FAIL() << "expected a PlatformException";
  } catch (const PlatformException& error) {
    EXPECT_EQ(error.code(), "DNS_FAILED");
    EXPECT_EQ(error.message(), "Could not resolve server address");
    // The handler passed no details, so the default null has to survive encoding and decoding.
    EXPECT_TRUE(error.details().IsNull());
  }
}

// Both cases reach invokeMethod as an empty reply: the first channel has no handler at all, the
// second has one that declines. The app cannot tell them apart and gets the same exception.
TEST_F(AppChannelsTest, MissingHandlerAndNotImplementedBothThrowMissingPlugin) {
  MethodChannel host(hub_.HostSide(), "test/declining");
  host.SetMethodCallHandler(
      [](const MethodCall&, std::unique_ptr<MethodResult> result) { result->NotImplemented(); });

  EXPECT_THROW(Invoke("test/nobody", "prepare"), MissingPluginException);
  EXPECT_THROW(Invoke("test/declining", "prepare"), MissingPluginException);
}

TEST_F(AppChannelsTest, RepliesArriveInSendOrder) {
  MethodChannel host(hub_.HostSide(), "test/vpn");
  host.SetMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    result->Success(call.arguments);
  });
  AppMethodChannel channel(hub_.AppSide(), "test/vpn");
  std::vector<int32_t> order;
  // The coroutine reaches its captures through this closure, so the closure must stay alive until
  // the calls are done. The index is a parameter and is copied into the coroutine's own frame.
  auto call = [&](int32_t i) -> QCoro::Task<> {
    const EncodableValue value = co_await channel.invokeMethod("echo", EncodableValue(i));
    order.push_back(*value.If<int32_t>());
  };
  std::vector<QCoro::Task<>> calls;
  // A QCoro task starts running when it is called, so message i is sent before call i + 1 begins,
  // and 50 calls are pending before the first reply is processed.
  for (int32_t i = 0; i < 50; ++i) calls.push_back(call(i));
  SpinUntil([&] { return order.size() == 50; });

  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

// A stream whose sink the test drives from worker threads. The host thread
// may still be running a handler (a last "cancel") while the test tears the
// fixture down, so the handlers share ownership of what they touch.
class StreamFixture {
 public:
  explicit StreamFixture(BinaryMessenger& host) : channel_(host, "test/events") {
    channel_.SetStreamHandler(std::make_unique<StreamHandlerFunctions>(
        [shared = shared_](const EncodableValue&, std::unique_ptr<EventSink> sink) -> std::optional<MethodError> {
          std::lock_guard lock(shared->mutex);
          shared->sink = std::move(sink);
          return std::nullopt;
        },
        [shared = shared_](const EncodableValue&) -> std::optional<MethodError> {
          std::lock_guard lock(shared->mutex);
          // The sink is kept after a cancel, so that a later Send goes through a cancelled sink
          // and shows that its events are dropped.
          ++shared->cancels;
          return std::nullopt;
        }));
  }

  // Turns true with the first listen and stays true after a cancel, so it cannot be used to wait
  // for a second listen.
  bool Listening() {
    std::lock_guard lock(shared_->mutex);
    return shared_->sink != nullptr;
  }
  int Cancels() {
    std::lock_guard lock(shared_->mutex);
    return shared_->cancels;
  }
  // Sends from a worker thread, as the host's statistics thread does.
  void Send(std::vector<EncodableValue> events) {
    // Needs a sink, so wait for Listening() first. The join means that the events have been handed
    // to the messenger, in order, when this returns.
    std::thread([shared = shared_, events] {
      std::lock_guard lock(shared->mutex);
      for (const auto& event : events) shared->sink->Success(event);
    }).join();
  }
  void SendError() {
    std::lock_guard lock(shared_->mutex);
    shared_->sink->Error("STATS", "counters unavailable");
  }

 private:
  // The mutex guards both fields: the host thread stores the sink and counts cancels, while worker
  // and test threads read them.
  struct Shared {
    std::mutex mutex;
    std::unique_ptr<EventSink> sink;
    int cancels = 0;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  EventChannel channel_;
};

TEST_F(AppChannelsTest, EventsAndErrorsReachEveryListenerOnTheGuiThreadInOrder) {
  StreamFixture stream(hub_.HostSide());
  AppEventChannel channel(hub_.AppSide(), "test/events");
  std::vector<EncodableValue> first;
  std::vector<EncodableValue> second;
  std::vector<std::string> errors;
  bool allOnGuiThread = true;
  auto record = [&](std::vector<EncodableValue>& into) {
    return [&](const EncodableValue& event) {
      allOnGuiThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
      into.push_back(event);
    };
  };
  auto subscriptionA = channel.listen(record(first), [&](const PlatformException& e) { errors.push_back(e.code()); });
  // Joins the running stream: the channel already has a listener, so no second "listen" goes to
  // the host. Without an error callback this listener is skipped when the error is broadcast,
  // which is why one "STATS" is expected and not two.
  auto subscriptionB = channel.listen(record(second));
  // The "listen" is handled on the host thread some time after listen() returns; until then there
  // is no sink to send with.
  SpinUntil([&] { return stream.Listening(); });

  stream.Send({int32_t{1}, "two", int64_t{3}});
  stream.SendError();
  // The error was sent after the three events, so once it is here they have been delivered too.
  SpinUntil([&] { return !errors.empty(); });

  const std::vector<EncodableValue> expected{int32_t{1}, "two", int64_t{3}};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);
  EXPECT_EQ(errors, std::vector<std::string>{"STATS"});
  EXPECT_TRUE(allOnGuiThread);
}

TEST_F(AppChannelsTest, LastListenerLeavingCancelsAndALaterListenerSeesOnlyLaterEvents) {
  StreamFixture stream(hub_.HostSide());
  AppEventChannel channel(hub_.AppSide(), "test/events");
  std::vector<EncodableValue> early;
  {
    auto subscription = channel.listen([&](const EncodableValue& e) { early.push_back(e); });
    SpinUntil([&] { return stream.Listening(); });
    stream.Send({int32_t{1}});
    SpinUntil([&] { return early.size() == 1; });
  }
  // The channel silences the sink before it calls the cancel handler, so a count of 1 means that
  // event 2 meets a closed sink.
  SpinUntil([&] { return stream.Cancels() == 1; });
  stream.Send({int32_t{2}});  // Nobody listens: dropped.
  // Lets anything still in flight land before the next listener registers, so that it cannot be
  // taken for one of that listener's events.
  RoundTrip();

  std::vector<EncodableValue> late;
  auto subscription = channel.listen([&](const EncodableValue& e) { late.push_back(e); });
  // Waits for the second "listen" to be handled; Listening() would be true at once because of the
  // old sink.
  RoundTrip();
  stream.Send({int32_t{3}});
  SpinUntil([&] { return late.size() == 1; });
  // Gives a stray or repeated event the time to show up in `late` before the comparison.
  RoundTrip();

  EXPECT_EQ(early, std::vector<EncodableValue>{int32_t{1}});
  EXPECT_EQ(late, std::vector<EncodableValue>{int32_t{3}});
}

// The listen call itself returns normally. The failure comes later, when the hub's empty reply to
// "listen" is turned into an error for the listener.
TEST_F(AppChannelsTest, ListeningToAChannelWithoutHostHandlerReportsAnError) {
  AppEventChannel channel(hub_.AppSide(), "test/nobody");
  std::vector<std::string> errors;
  auto subscription = channel.listen([](const EncodableValue&) {},
                                     [&](const PlatformException& e) { errors.push_back(e.message()); });
  SpinUntil([&] { return !errors.empty(); });
  EXPECT_EQ(errors.front(), "No stream handler on channel test/nobody");
}

}  // namespace
}  // namespace toolkit
