/*
 * Tests the host side of the channels, the hub and the platform thread without Qt, looking at raw
 * reply bytes and decoded envelopes. The test thread sends from the app side, handlers run on the
 * host thread, and replies and events land on the app thread. Because the test thread is neither
 * of the two, it may block on promises and use Drain to let both queues run before it checks
 * results. EventChannelTest adds a stream handler and a recorder for what the app receives.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "toolkit/channels/event_channel.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/method_channel.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/codec/standard_method_codec.h"

namespace toolkit {
namespace {

using Bytes = std::vector<uint8_t>;

// Both sides on real threads; the "app" thread stands in for Qt's here.
class HostChannelsTest : public testing::Test {
 protected:
  // Sends a method call from the app side and waits for its reply bytes,
  // noting on which thread the reply arrived.
  Bytes Call(const std::string& channel, const std::string& method, EncodableValue args = {}) {
    // The callback uses locals by reference, which holds because this waits for the reply. The
    // thread flag is written before set_value, so it is visible to the test after get(). Calling
    // this from the host or app thread would block the thread that has to deliver the answer.
    std::promise<Bytes> reply;
    hub_.AppSide().Send(channel, StandardMethodCodec::EncodeMethodCall({method, std::move(args)}),
                        [&](Bytes bytes) {
                          replyOnAppThread_ = appThread_.RunsTasksOnCurrentThread();
                          reply.set_value(std::move(bytes));
                        });
    return reply.get_future().get();
  }

  // Waits until every task posted to both threads so far has run.
  void Drain() {
    // The host thread goes first because its tasks may post replies or events to the app thread.
    // In the opposite order those could still be queued on return.
    for (TaskRunner* runner : {static_cast<TaskRunner*>(&hostThread_), static_cast<TaskRunner*>(&appThread_)}) {
      std::promise<void> done;
      runner->PostTask([&] { done.set_value(); });
      done.get_future().get();
    }
  }

  // The hub uses both threads, so it is declared after them and goes before them.
  PlatformThread hostThread_;
  PlatformThread appThread_;
  MessengerHub hub_{hostThread_, appThread_};
  bool replyOnAppThread_ = false;
};

TEST_F(HostChannelsTest, CallIsHandledOnThePlatformThreadAndAnsweredOnTheAppThread) {
  MethodChannel channel(hub_.HostSide(), "test/method");
  std::atomic<bool> onPlatformThread{false};
  channel.SetMethodCallHandler([&](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    onPlatformThread = hostThread_.RunsTasksOnCurrentThread();
    result->Success(EncodableValue(call.method + ":" + *call.arguments.If<std::string>()));
  });

  const auto envelope = StandardMethodCodec::DecodeEnvelope(Call("test/method", "echo", "hi"));

  EXPECT_TRUE(onPlatformThread);
  EXPECT_TRUE(replyOnAppThread_);
  ASSERT_TRUE(std::holds_alternative<MethodSuccess>(envelope));
  EXPECT_EQ(std::get<MethodSuccess>(envelope).value, EncodableValue("echo:hi"));
}

TEST_F(HostChannelsTest, ResultMayBeAnsweredFromAnotherThreadOnlyOnce) {
  MethodChannel channel(hub_.HostSide(), "test/method");
  std::thread worker;
  // The reply can arrive before the handler has stored its worker.
  std::promise<void> workerStored;
  channel.SetMethodCallHandler([&](const MethodCall&, std::unique_ptr<MethodResult> result) {
    // The result moves into the worker, so the handler returns without an answer and the call
    // stays open until the worker replies.
    worker = std::thread([result = std::move(result)] {
      result->Error("CODE", "message", EncodableValue(int32_t{7}));
      result->Success();  // Ignored: the first reply counts.
    });
    workerStored.set_value();
  });

  const auto envelope = StandardMethodCodec::DecodeEnvelope(Call("test/method", "m"));
  workerStored.get_future().wait();
  worker.join();

  // An error envelope here shows that the later Success did not replace the first answer.
  ASSERT_TRUE(std::holds_alternative<MethodError>(envelope));
  const auto& error = std::get<MethodError>(envelope);
  EXPECT_EQ(error.code, "CODE");
  EXPECT_EQ(error.message, "message");
  EXPECT_EQ(error.details, EncodableValue(int32_t{7}));
}

// Three ways to the same empty reply: no handler registered, a handler that destroys its result
// unanswered, and one that declines.
TEST_F(HostChannelsTest, UnansweredAndUnhandledCallsGetTheEmptyReply) {
  MethodChannel dropping(hub_.HostSide(), "test/dropping");
  dropping.SetMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResult>) {});
  MethodChannel declining(hub_.HostSide(), "test/declining");
  declining.SetMethodCallHandler(
      [](const MethodCall&, std::unique_ptr<MethodResult> result) { result->NotImplemented(); });

  EXPECT_TRUE(Call("test/nobody", "m").empty());
  EXPECT_TRUE(Call("test/dropping", "m").empty());
  EXPECT_TRUE(Call("test/declining", "m").empty());
}

TEST_F(HostChannelsTest, MessagesArriveInTheOrderSent) {
  // Needs no lock: the host thread alone writes it, and the test reads it after Drain has waited
  // for that thread.
  std::vector<int> received;
  hub_.HostSide().SetMessageHandler("test/raw", [&](Bytes message, BinaryReply) {
    received.push_back(message.at(0));
  });
  // Sent from several app-side tasks and from this thread, interleaved only
  // through the one queue of each sender.
  for (int i = 0; i < 200; ++i) hub_.AppSide().Send("test/raw", {static_cast<uint8_t>(i)});
  Drain();

  ASSERT_EQ(received.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(received[i], i);
}

TEST_F(HostChannelsTest, StoppedHubDropsMessagesAndReplies) {
  std::atomic<int> handled{0};
  hub_.HostSide().SetMessageHandler("test/raw", [&](Bytes, BinaryReply) { ++handled; });
  hub_.Stop();
  std::atomic<bool> replied{false};
  hub_.AppSide().Send("test/raw", {1}, [&](Bytes) { replied = true; });
  // Drain posts to the threads directly and they are still running, so a message let through by
  // the stopped hub would have been handled by now.
  Drain();

  EXPECT_EQ(handled, 0);
  EXPECT_FALSE(replied);
}

TEST(MessengerHubTest, StopWaitsForAMessageBeingHandedToARunnerSoTheRunnerMayGoRightAfter) {
  // Takes its first task only once released.
  struct HeldRunner final : TaskRunner {
    bool PostTask(std::function<void()>) override {
      posting = true;
      // A promise can be set once, so this runner can take a single task. It discards the task,
      // since the test is about the handover alone.
      entered.set_value();
      release.wait();
      posting = false;
      return true;
    }
    bool RunsTasksOnCurrentThread() const override { return false; }
    std::atomic<bool> posting{false};
    std::promise<void> entered;
    std::shared_future<void> release;
  } host;
  std::promise<void> release;
  host.release = release.get_future().share();
  PlatformThread appThread;
  MessengerHub hub(host, appThread);
  // Needs its own thread, as Send stays inside the host runner's PostTask until the release.
  std::thread sender([&] { hub.AppSide().Send("test/raw", {1}, {}); });
  // Makes sure the message is inside PostTask before the stop begins; otherwise the stop could win
  // and have nothing to wait for.
  host.entered.get_future().wait();

  std::atomic<bool> postingAfterStop{false};
  std::thread stopper([&] {
    hub.Stop();
    // If Stop waited, PostTask has already cleared the flag and this reads false. A Stop that
    // returned early would read true while the runner is still held.
    postingAfterStop = host.posting.load();
  });
  // Give a stop that does not wait every chance to return first.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  release.set_value();
  stopper.join();
  sender.join();
  EXPECT_FALSE(postingAfterStop);
}

TEST(PlatformThreadTest, StopFinishesTheRunningTaskAndDropsTheQueue) {
  PlatformThread thread;
  std::promise<void> started;
  std::promise<void> release;
  std::atomic<bool> firstFinished{false};
  std::atomic<bool> secondRan{false};
  // Occupies the thread, so that tasks posted later stay in the queue until the release.
  thread.PostTask([&] {
    started.set_value();
    release.get_future().wait();
    firstFinished = true;
  });
  started.get_future().wait();

  // Stop waits for the running task, which waits for the release below, so calling it on this
  // thread would deadlock.
  std::thread stopper([&] { thread.Stop(); });
  // Queue behind the running task until the stop refuses new tasks.
  while (thread.PostTask([&] { secondRan = true; })) std::this_thread::yield();
  // Released only after PostTask has refused a task, which means the stop has begun. Released
  // earlier, the thread could rightly run a queued task and the test would fail by chance.
  release.set_value();
  stopper.join();

  EXPECT_TRUE(firstFinished);
  EXPECT_FALSE(secondRan);
}

// Records what the app side of an event channel receives.
class EventRecorder {
 public:
  explicit EventRecorder(BinaryMessenger& appSide, std::string channel) {
    appSide.SetMessageHandler(channel, [this](Bytes message, BinaryReply) {
      std::lock_guard lock(mutex_);
      // An empty message is the end of the stream and holds no envelope to decode.
      if (message.empty()) {
        ended_ = true;
      } else {
        envelopes_.push_back(StandardMethodCodec::DecodeEnvelope(message));
      }
    });
  }
  // Returns a copy, because the app thread may append while the test looks at the result.
  std::vector<MethodEnvelope> Envelopes() {
    std::lock_guard lock(mutex_);
    return envelopes_;
  }
  bool Ended() {
    std::lock_guard lock(mutex_);
    return ended_;
  }

 private:
  // Guards both fields, written on the app thread and read on the test thread.
  std::mutex mutex_;
  std::vector<MethodEnvelope> envelopes_;
  bool ended_ = false;
};

class EventChannelTest : public HostChannelsTest {
 protected:
  EventChannelTest() {
    channel_.SetStreamHandler(std::make_unique<StreamHandlerFunctions>(
        [this](const EncodableValue&, std::unique_ptr<EventSink> sink) -> std::optional<MethodError> {
          std::lock_guard lock(mutex_);
          ++listens_;
          // Shared rather than unique, so that a test can keep the sink of an earlier listen after
          // a new one has taken its place here.
          sink_ = std::shared_ptr<EventSink>(std::move(sink));
          return std::nullopt;
        },
        [this](const EncodableValue&) -> std::optional<MethodError> {
          std::lock_guard lock(mutex_);
          ++cancels_;
          return std::nullopt;
        }));
  }

  std::shared_ptr<EventSink> Sink() {
    std::lock_guard lock(mutex_);
    return sink_;
  }

  // Sends from a worker thread, as the host's statistics thread does.
  void SendFromWorker(std::shared_ptr<EventSink> sink, std::vector<int32_t> values) {
    // The join ends the sending and Drain then runs the deliveries, so the recorder is up to date
    // when this returns.
    std::thread([sink, values] {
      for (int32_t value : values) sink->Success(EncodableValue(value));
    }).join();
    Drain();
  }

  static std::vector<int32_t> Values(const std::vector<MethodEnvelope>& envelopes) {
    std::vector<int32_t> values;
    for (const auto& envelope : envelopes) {
      // Expects success envelopes holding an int32_t; std::get throws on an error envelope, so
      // callers leave errors out.
      values.push_back(*std::get<MethodSuccess>(envelope).value.If<int32_t>());
    }
    return values;
  }

  EventChannel channel_{hub_.HostSide(), "test/events"};
  EventRecorder recorder_{hub_.AppSide(), "test/events"};
  std::mutex mutex_;
  std::shared_ptr<EventSink> sink_;
  int listens_ = 0;
  int cancels_ = 0;
};

TEST_F(EventChannelTest, ListenedEventsArriveInOrderAndCancelSilencesTheSink) {
  ASSERT_TRUE(std::holds_alternative<MethodSuccess>(StandardMethodCodec::DecodeEnvelope(Call("test/events", "listen"))));
  auto sink = Sink();
  ASSERT_NE(sink, nullptr);

  SendFromWorker(sink, {1, 2, 3});
  // Sent after the worker has been joined, so it follows 1, 2 and 3.
  sink->Error("BAD", "went wrong");
  Drain();
  Call("test/events", "cancel");
  SendFromWorker(sink, {4});

  const auto envelopes = recorder_.Envelopes();
  // Three values and one error; the 4 sent after the cancel is missing.
  ASSERT_EQ(envelopes.size(), 4u);
  EXPECT_EQ(Values({envelopes.begin(), envelopes.begin() + 3}), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(std::get<MethodError>(envelopes[3]).code, "BAD");
  EXPECT_EQ(cancels_, 1);
}

TEST_F(EventChannelTest, EventsWithoutAListenerAreDroppedAndALaterListenerSeesOnlyLaterOnes) {
  // The first sink is closed by the cancel, which drops 1 and 2. The second listen makes a new
  // flag and leaves the old one false, so 3 is dropped as well and 4 and 5 remain.
  Call("test/events", "listen");
  auto firstSink = Sink();
  Call("test/events", "cancel");
  SendFromWorker(firstSink, {1, 2});

  Call("test/events", "listen");
  SendFromWorker(firstSink, {3});  // A sink of an earlier listen stays silent.
  SendFromWorker(Sink(), {4, 5});

  EXPECT_EQ(Values(recorder_.Envelopes()), (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(listens_, 2);
}

TEST_F(EventChannelTest, SecondListenRestartsTheStreamAndCancelWithoutListenIsAnError) {
  Call("test/events", "listen");
  Call("test/events", "listen");
  EXPECT_EQ(listens_, 2);
  // This cancel comes from the restart: the channel ended the first stream itself before listening
  // again.
  EXPECT_EQ(cancels_, 1);

  Call("test/events", "cancel");
  const auto envelope = StandardMethodCodec::DecodeEnvelope(Call("test/events", "cancel"));
  EXPECT_TRUE(std::holds_alternative<MethodError>(envelope));
  // The first explicit cancel raised the count from 1 to 2. The second found no active stream and
  // was refused before reaching the handler.
  EXPECT_EQ(cancels_, 2);
}

TEST_F(EventChannelTest, EndOfStreamReachesTheListener) {
  Call("test/events", "listen");
  Sink()->EndOfStream();
  // The end is delivered on the app thread, so wait for that before asking the recorder.
  Drain();
  EXPECT_TRUE(recorder_.Ended());
}

}  // namespace
}  // namespace toolkit
