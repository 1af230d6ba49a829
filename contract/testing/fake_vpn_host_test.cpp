/*
 * Checks the fake from the app's side, through a real MessengerHub with one thread for the host
 * and one for the app. The test's own thread makes the calls and blocks for each reply, while the
 * app thread logs replies and status events as text in arrival order and keeps statistics in a
 * separate list. Tests then compare the whole log, so a missing, extra or misplaced event fails
 * them. Events arrive only after listenToBoth, and reading the log first waits for what is still
 * on its way.
 */
#include "contract/testing/fake_vpn_host.h"

#include <gtest/gtest.h>

#include <future>
#include <ostream>
#include <mutex>

#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"

namespace contract::error {

// Test names and messages show the reason rather than the bytes.
void PrintTo(const ConnectFailure& failure, std::ostream* out) { *out << failure.reason; }

}  // namespace contract::error

namespace contract {
namespace {

using toolkit::EncodableMap;
using toolkit::EncodableValue;
using Bytes = std::vector<uint8_t>;

// Turns a reply into one line for comparison. Values other than null and bool, such as the list of
// apps, are all "reply value". Error details add a suffix, so details nobody expected break an
// exact match.
std::string describeReply(const Bytes& reply) {
  const toolkit::MethodEnvelope envelope = toolkit::StandardMethodCodec::DecodeEnvelope(reply);
  if (const auto* success = std::get_if<toolkit::MethodSuccess>(&envelope)) {
    if (success->value.IsNull()) return "reply null";
    if (const auto* flag = success->value.If<bool>()) return *flag ? "reply true" : "reply false";
    return "reply value";
  }
  if (const auto* error = std::get_if<toolkit::MethodError>(&envelope)) {
    return "error " + error->code + " " + error->message + (error->details.IsNull() ? "" : " +details");
  }
  return "not implemented";
}

// "status <status>" or "status <status> <error>" for a status event.
std::string describeStatusEvent(const Bytes& message) {
  const auto envelope = toolkit::StandardMethodCodec::DecodeEnvelope(message);
  // Expects a success envelope with a text status. std::get throws on an error envelope, so a test
  // with this fixture cannot send an error on the status stream.
  const auto& event = std::get<toolkit::MethodSuccess>(envelope).value;
  std::string text = "status " + *event.Find(status_event::kStatus)->If<std::string>();
  const EncodableValue* error = event.Find(status_event::kError);
  if (error != nullptr && !error->IsNull()) text += " " + *error->If<std::string>();
  return text;
}

// The app side on a thread of its own; everything it receives is logged in
// arrival order.
class FakeVpnHostTest : public testing::Test {
 protected:
  FakeVpnHostTest() {
    // The handlers sit directly on the messenger, so the tests see the encoded bytes the host
    // sent.
    hub_.AppSide().SetMessageHandler(channel::kStatusEvents,
                                     [this](Bytes message, toolkit::BinaryReply reply) {
                                       reply({});
                                       record(describeStatusEvent(message));
                                     });
    hub_.AppSide().SetMessageHandler(
        channel::kStatsEvents, [this](Bytes message, toolkit::BinaryReply reply) {
          reply({});
          std::lock_guard lock(mutex_);
          stats_.push_back(
              std::get<toolkit::MethodSuccess>(toolkit::StandardMethodCodec::DecodeEnvelope(message)).value);
        });
  }
  ~FakeVpnHostTest() override {
    // The handlers use the mutex and the lists, which are declared last and so destroyed first.
    // Everything that could still run a handler is stopped before that happens.
    hub_.Stop();
    hostThread_.Stop();
    appThread_.Stop();
  }

  void listenToBoth() {
    // Waits for each reply, so both streams are open when this returns. These replies are not
    // logged.
    for (const char* channel : {channel::kStatusEvents, channel::kStatsEvents}) send(channel, "listen");
  }

  // Calls a method, logs its reply where it arrives and returns the reply's
  // description.
  std::string call(const std::string& method, EncodableValue arguments = {}) {
    return describeReply(send(channel::kMethods, method, std::move(arguments), true));
  }

  // Everything the app received so far, once what is in flight has arrived.
  std::vector<std::string> log() {
    drain();
    std::lock_guard lock(mutex_);
    return log_;
  }
  std::vector<EncodableValue> stats() {
    drain();
    std::lock_guard lock(mutex_);
    return stats_;
  }
  // Waits first, so that an event from an earlier call cannot turn up after the clearing. The
  // statistics are kept.
  void clearLog() {
    drain();
    std::lock_guard lock(mutex_);
    log_.clear();
  }

  static EncodableValue connectArgs() {
    // The fake asks only for a text config, so an empty JSON object is enough.
    return EncodableMap{{arg::kConfig, "{}"}, {arg::kServerName, "Frankfurt"}};
  }

  // The order matters: the hub refers to both threads and the fake to the hub. Destruction runs
  // the other way, so the fake goes before its messenger.
  toolkit::PlatformThread hostThread_;
  toolkit::PlatformThread appThread_;
  toolkit::MessengerHub hub_{hostThread_, appThread_};
  FakeVpnHost fake_{hub_.HostSide()};

 private:
  Bytes send(const std::string& channel, const std::string& method, EncodableValue arguments = {},
             bool logReply = false) {
    // The promise lives on this stack and is captured by reference, which holds because the
    // function does not return before the reply arrives. Do not call it on the app thread, where
    // it would wait for itself.
    std::promise<Bytes> reply;
    hub_.AppSide().Send(channel,
                        toolkit::StandardMethodCodec::EncodeMethodCall({method, std::move(arguments)}),
                        [&](Bytes bytes) {
                          // Logged before the promise is fulfilled, so the entry exists by the
                          // time call() returns. It also has to read the bytes before they are
                          // moved away.
                          if (logReply) record(describeReply(bytes));
                          reply.set_value(std::move(bytes));
                        });
    return reply.get_future().get();
  }
  void record(std::string entry) {
    std::lock_guard lock(mutex_);
    log_.push_back(std::move(entry));
  }
  void drain() {
    // Runs a marker through each thread's queue, the host's first: once that one is done, all the
    // host had sent is queued for the app ahead of the second marker. The other way round could
    // miss events. A failed connect needs this, as its "failed" event follows the reply that
    // call() waits for.
    for (toolkit::TaskRunner* runner :
         {static_cast<toolkit::TaskRunner*>(&hostThread_), static_cast<toolkit::TaskRunner*>(&appThread_)}) {
      std::promise<void> done;
      runner->PostTask([&] { done.set_value(); });
      done.get_future().get();
    }
  }

  std::mutex mutex_;
  std::vector<std::string> log_;
  std::vector<EncodableValue> stats_;
};

TEST_F(FakeVpnHostTest, SuccessfulConnectAndSwitchSendConnectingAndConnectedBeforeTheNullReply) {
  listenToBoth();
  call(method::kConnect, connectArgs());
  call(method::kSwitchServer, connectArgs());

  const std::vector<std::string> expected{"status connecting", "status connected", "reply null",
                                          "status connecting", "status connected", "reply null"};
  EXPECT_EQ(log(), expected);
  EXPECT_TRUE(fake_.tunnelRunning());
}

// Adds the failure as a parameter to the same fixture, so the tests below run once per entry of
// the contract's list.
class FakeVpnHostFailureTest : public FakeVpnHostTest,
                               public testing::WithParamInterface<error::ConnectFailure> {};

TEST_P(FakeVpnHostFailureTest, FailedConnectRepliesTheErrorThenSendsFailedWithTheReason) {
  const error::ConnectFailure failure = GetParam();
  listenToBoth();
  fake_.failNextConnect(failure);

  call(method::kConnect, connectArgs());

  const std::vector<std::string> expected{
      "status connecting",
      std::string("error ") + failure.code + " " + failure.message,
      std::string("status failed ") + failure.reason,
  };
  EXPECT_EQ(log(), expected);
  // No tunnel ran before, so even a failure from before the launch leaves none.
  EXPECT_FALSE(fake_.tunnelRunning());
}

TEST_P(FakeVpnHostFailureTest, FailedSwitchKeepsThePreviousTunnelOnlyWhenItFailedBeforeTheLaunch) {
  const error::ConnectFailure failure = GetParam();
  const std::string reason = failure.reason;
  // Spelled out as text instead of using the fake's own check, so that a mistake there cannot hide
  // itself.
  const bool keepsTunnel =
      reason == "invalid_config" || reason == "dns_failed" || reason == "firewall_failed";
  // Starts the tunnel that the switch may lose. Nobody listens here: the events are dropped and
  // only isRunning counts.
  call(method::kConnect, connectArgs());
  fake_.failNextConnect(failure);

  call(method::kSwitchServer, connectArgs());

  EXPECT_EQ(call(method::kIsRunning), keepsTunnel ? "reply true" : "reply false");
}

// The reason becomes part of the test's name, so reasons have to be unique and made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(EveryFailure, FakeVpnHostFailureTest, testing::ValuesIn(error::kConnectFailures),
                         [](const auto& info) { return std::string(info.param.reason); });

TEST_F(FakeVpnHostTest, QueuedFailuresAreTakenOneByOneThenConnectsSucceed) {
  fake_.failNextConnect(error::kDnsFailed);
  fake_.failNextConnect(error::kAdapterTimeout);

  // The literal texts pin the contract's codes and messages. The failures come back in the order
  // they were queued, and the third call finds the queue empty and succeeds.
  EXPECT_EQ(call(method::kConnect, connectArgs()), "error DNS_FAILED Could not resolve server address");
  EXPECT_EQ(call(method::kConnect, connectArgs()), "error ADAPTER_TIMEOUT WinTUN adapter did not come up");
  EXPECT_EQ(call(method::kConnect, connectArgs()), "reply null");
}

TEST_F(FakeVpnHostTest, ConnectWithoutATextConfigGetsInvalidArgsAndNoEvent) {
  listenToBoth();
  // No arguments, a bare string instead of a map, a map without the config, and a config that is a
  // number.
  const std::vector<EncodableValue> badArguments{
      EncodableValue(),
      EncodableValue("config"),
      EncodableMap{{arg::kServerName, "Frankfurt"}},
      EncodableMap{{arg::kConfig, int32_t{1}}},
  };
  for (const auto& arguments : badArguments) {
    call(method::kConnect, arguments);
    call(method::kSwitchServer, arguments);
  }

  // Four bad arguments, each tried with both methods, make eight errors. A status event would add
  // a line and fail the comparison.
  EXPECT_EQ(log(), std::vector<std::string>(8, "error INVALID_ARGS config required"));
  EXPECT_FALSE(fake_.tunnelRunning());
}

TEST_F(FakeVpnHostTest, DisconnectSendsDisconnectingAndIdleBeforeTheNullReply) {
  listenToBoth();
  call(method::kConnect, connectArgs());
  // Drops the two events and the reply of the connect, so the log below holds the disconnect
  // alone.
  clearLog();

  call(method::kDisconnect);

  EXPECT_EQ(log(), (std::vector<std::string>{"status disconnecting", "status idle", "reply null"}));
  EXPECT_FALSE(fake_.tunnelRunning());
}

TEST_F(FakeVpnHostTest, MethodsWithoutEventsAnswerAsTheHostDoes) {
  // isRunning is false because no connect came before. "Prepare" with a capital shows that method
  // names are matched exactly.
  const std::vector<std::pair<std::string, std::string>> cases{
      {method::kPrepare, "reply true"},
      {method::kIsRunning, "reply false"},
      {method::kSetKillSwitch, "reply null"},
      {method::kSetSplitTunneling, "reply null"},
      {method::kSetAutoConnect, "reply null"},
      {method::kIsIgnoringBatteryOptimizations, "reply true"},
      {method::kRequestDisableBatteryOptimization, "reply null"},
      {method::kOpenVpnSettings, "reply null"},
      {method::kGetInstalledApps, "reply value"},
      {method::kGetDeviceId, "reply null"},
      {"Prepare", "not implemented"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(call(name), expected) << name;
}

TEST_F(FakeVpnHostTest, ScriptedRepliesReplaceTheModelledOnesIncludingEvents) {
  listenToBoth();
  // One of each kind of scripted reply: not implemented, a value and an error. The null for
  // isRunning takes the place of the usual bool.
  fake_.setReply(method::kPrepare, FakeVpnHost::NotImplementedReply{});
  fake_.setReply(method::kIsRunning, EncodableValue());
  fake_.setReply(method::kDisconnect, FakeVpnHost::ErrorReply{"BUSY", "try later"});

  EXPECT_EQ(call(method::kPrepare), "not implemented");
  EXPECT_EQ(call(method::kIsRunning), "reply null");
  EXPECT_EQ(call(method::kDisconnect), "error BUSY try later");
  EXPECT_EQ(log().size(), 3u);  // No "disconnecting" or "idle".
}

TEST_F(FakeVpnHostTest, CallsAreRecordedWithTheirArguments) {
  call(method::kSetKillSwitch, EncodableMap{{arg::kEnabled, true}});
  call(method::kConnect, connectArgs());

  const auto calls = fake_.calls();
  // Stops the test here if the count is wrong, since the lines below index into the list.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, method::kSetKillSwitch);
  EXPECT_EQ(calls[0].arguments, EncodableValue(EncodableMap{{arg::kEnabled, true}}));
  EXPECT_EQ(calls[1].method, method::kConnect);
  EXPECT_EQ(calls[1].arguments, connectArgs());
}

TEST_F(FakeVpnHostTest, StatisticsCarryTheContractsCodecTypesEvenForSmallValues) {
  listenToBoth();
  // All four values would fit in 32 bits, so a sender that chose the width by size would be caught
  // below.
  fake_.sendStats(1, 2, 3, 4);

  const auto received = stats();
  ASSERT_EQ(received.size(), 1u);
  const EncodableValue& event = received.front();
  EXPECT_EQ(*event.Find(stats::kUpload.name), EncodableValue(int64_t{1}));
  EXPECT_EQ(*event.Find(stats::kDownload.name), EncodableValue(int64_t{2}));
  EXPECT_EQ(*event.Find(stats::kLatency.name), EncodableValue(int32_t{3}));
  EXPECT_EQ(*event.Find(stats::kUptimeSec.name), EncodableValue(int64_t{4}));
}

TEST_F(FakeVpnHostTest, EventsWhileNobodyListensAreDropped) {
  // The call still gets its reply; only its two status events are lost.
  call(method::kConnect, connectArgs());
  fake_.sendStats(1, 2, 3, 4);
  EXPECT_FALSE(fake_.isListening(FakeVpnHost::Stream::status));
  EXPECT_EQ(log(), std::vector<std::string>{"reply null"});
  EXPECT_TRUE(stats().empty());

  listenToBoth();
  EXPECT_TRUE(fake_.isListening(FakeVpnHost::Stream::status));
  EXPECT_TRUE(fake_.isListening(FakeVpnHost::Stream::stats));
  fake_.sendStatus(status::kConnected);
  // Listening later does not bring back the events of the earlier connect: the log gains just the
  // one sent after it.
  EXPECT_EQ(log(), (std::vector<std::string>{"reply null", "status connected"}));
}

}  // namespace
}  // namespace contract
