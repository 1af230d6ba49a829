/*
 * Exercises the app's end of the VPN channels against a fake host, with real messages crossing
 * between two threads. A test calls the service on the Qt thread, the fake answers on the host's
 * side, and replies and stream events come back as tasks for the Qt event loop, so nothing arrives
 * unless the test pumps that loop. Scripted replies and failures are set on the fake before the
 * call they are meant for. Several tests wait for the expected number of events and then make one
 * more round trip, so that a surplus event would show.
 */
#include "app/connection/channel_vpn_platform_service.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "app/connection/vpn_reply_format_error.h"
#include "app/connection/vpn_unavailable_exception.h"
#include "contract/testing/fake_vpn_host.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/engine/app_binding.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/testing/process_events.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using contract::FakeVpnHost;
using toolkit::EncodableList;
using toolkit::EncodableMap;
using toolkit::EncodableValue;

// Gives the text that the ordered logs compare: the status, then the error after a space if there
// is one. A failed status with the error dns_failed reads "VpnTunnelStatus.failed dns_failed".
std::string describe(const VpnStatusEvent& event) {
  std::string text = toString(event.status).toStdString();
  if (event.error) text += " " + event.error->toStdString();
  return text;
}

// The engine's arrangement: the host's side on a platform thread, the app on
// Qt's GUI thread.
class VpnChannelsTest : public testing::Test {
 protected:
  ~VpnChannelsTest() override {
    // The hub stops while the thread it posts to still runs. The members of a derived fixture,
    // such as the service and the fake, are already destroyed by now, since a base destructor runs
    // after them.
    hub_.Stop();
    hostThread_.Stop();
  }

  // Runs the Qt event loop on the calling thread until `done` holds, for at most a minute. Simply
  // blocking here would hang the test, because replies and events are delivered on this same
  // thread.
  static void spinUntil(const std::function<bool()>& done) {
    toolkit::processEventsUntil(done, std::chrono::minutes(1));
  }

  // Lets everything already posted to the host thread, and what it posts
  // back, arrive.
  void roundTrip() {
    // Both lambdas refer to this local, so the function must not return before the inner one has
    // run.
    bool back = false;
    hostThread_.PostTask([this, &back] { appRunner_.PostTask([&back] { back = true; }); });
    spinUntil([&] { return back; });
  }

  toolkit::PlatformThread hostThread_;
  toolkit::QtTaskRunner appRunner_{QCoreApplication::instance()};
  toolkit::MessengerHub hub_{hostThread_, appRunner_};
};

class ChannelVpnPlatformServiceTest : public VpnChannelsTest {
 protected:
  // The body runs after the members below are built, so the service exists and its subscriptions
  // are under way. They still have to cross to the host thread, and an event sent before they
  // arrive would find no listener, hence the wait for both streams.
  ChannelVpnPlatformServiceTest() {
    spinUntil([this] {
      return fake_.isListening(FakeVpnHost::Stream::status) && fake_.isListening(FakeVpnHost::Stream::stats);
    });
  }

  // What the app observes, in order: status events and how calls ended.
  std::vector<std::string> observed_;
  FakeVpnHost fake_{hub_.HostSide()};
  ChannelVpnPlatformService service_{hub_.AppSide()};
  // Declared last, so it is destroyed first and its callback cannot reach an `observed_` that is
  // already gone.
  toolkit::EventSubscription statusLog_ = service_.statusStream().listen(
      [this](const VpnStatusEvent& event) { observed_.push_back(describe(event)); });

  // Awaits the call and logs how it ended in the same vector as the status events, which makes
  // their relative order comparable. A PlatformException becomes one entry, code then message;
  // other exception types are not logged and leave through waitFor.
  void runLogged(QCoro::Task<> call) {
    // The coroutine reaches `this` through the lambda object, a temporary that lives until the end
    // of this full expression. Awaiting it inside the same expression keeps the capture valid;
    // storing the task for later would not.
    toolkit::waitFor([this](QCoro::Task<> call) -> QCoro::Task<> {
      try {
        co_await std::move(call);
        observed_.push_back("reply");
      } catch (const toolkit::PlatformException& error) {
        observed_.push_back("error " + error.code() + " " + error.message());
      }
    }(std::move(call)));
  }
};

TEST_F(ChannelVpnPlatformServiceTest, SuccessfulConnectAndSwitchSeeConnectedBeforeTheReply) {
  runLogged(service_.connect(QStringLiteral("{\"outbounds\":[]}"), QStringLiteral("Frankfurt")));
  runLogged(service_.switchServer(QStringLiteral("{}"), QStringLiteral("Paris")));
  // Gives a stray event sent after the last reply time to arrive and spoil the comparison.
  roundTrip();

  const std::vector<std::string> expected{
      "VpnTunnelStatus.connecting", "VpnTunnelStatus.connected", "reply",
      "VpnTunnelStatus.connecting", "VpnTunnelStatus.connected", "reply",
  };
  EXPECT_EQ(observed_, expected);
}

TEST_F(ChannelVpnPlatformServiceTest, FailedConnectReachesTheAppAsTheErrorReplyThenTheFailedEvent) {
  fake_.failNextConnect(contract::error::kDnsFailed);

  runLogged(service_.connect(QStringLiteral("{}"), QStringLiteral("Frankfurt")));
  // The failed event follows the error reply, so runLogged may return with only two entries
  // logged; the third needs further turns of the event loop.
  spinUntil([this] { return observed_.size() == 3; });

  const std::vector<std::string> expected{
      "VpnTunnelStatus.connecting",
      "error DNS_FAILED Could not resolve server address",
      "VpnTunnelStatus.failed dns_failed",
  };
  EXPECT_EQ(observed_, expected);
}

TEST_F(ChannelVpnPlatformServiceTest, DisconnectSeesDisconnectingAndIdleBeforeTheReply) {
  runLogged(service_.connect(QStringLiteral("{}"), QStringLiteral("Frankfurt")));
  // Drops the three entries of the connect (connecting, connected, reply), so that only what the
  // disconnect causes is compared.
  observed_.clear();

  runLogged(service_.disconnect());
  roundTrip();

  EXPECT_EQ(observed_,
            (std::vector<std::string>{"VpnTunnelStatus.disconnecting", "VpnTunnelStatus.idle", "reply"}));
  EXPECT_FALSE(toolkit::waitFor(service_.isTunnelRunning()));
}

TEST_F(ChannelVpnPlatformServiceTest, SwitchFailingBeforeTheLaunchLeavesThePreviousTunnelRunning) {
  toolkit::waitFor(service_.connect(QStringLiteral("{}"), QStringLiteral("Frankfurt")));
  // A failure set for the next connect applies to switchServer too. With this code the fake fails
  // the switch while the Frankfurt tunnel stays up, so isTunnelRunning still answers true.
  fake_.failNextConnect(contract::error::kDnsFailed);
  EXPECT_THROW(toolkit::waitFor(service_.switchServer(QStringLiteral("{}"), QStringLiteral("Nowhere"))),
               toolkit::PlatformException);
  EXPECT_TRUE(toolkit::waitFor(service_.isTunnelRunning()));

  // With this code the failing switch has already cost the old tunnel, so the same sequence now
  // ends with nothing running.
  fake_.failNextConnect(contract::error::kExitedImmediately);
  EXPECT_THROW(toolkit::waitFor(service_.switchServer(QStringLiteral("{}"), QStringLiteral("Paris"))),
               toolkit::PlatformException);
  EXPECT_FALSE(toolkit::waitFor(service_.isTunnelRunning()));
}

TEST_F(ChannelVpnPlatformServiceTest, EachOperationSendsItsMethodAndArguments) {
  toolkit::waitFor(service_.prepareVpn());
  toolkit::waitFor(service_.isTunnelRunning());
  // The bytes c3 bc are the UTF-8 form of ü, so this checks that text beyond ASCII survives the
  // trip. The escape \xbc ends at the n because n is no hex digit; a letter from a to f in its
  // place would be read as part of it.
  toolkit::waitFor(service_.connect(QString::fromUtf8("{\"tag\":\"M\xc3\xbcnchen\"}"),
                                    QString::fromUtf8("M\xc3\xbcnchen")));
  toolkit::waitFor(service_.switchServer(QStringLiteral("{}"), QString()));
  toolkit::waitFor(service_.disconnect());
  toolkit::waitFor(service_.setKillSwitch(true));
  toolkit::waitFor(service_.setSplitTunneling({QStringLiteral("C:\\a.exe"), QStringLiteral("C:\\b.exe")}));
  toolkit::waitFor(service_.setAutoConnect(false, true));
  toolkit::waitFor(service_.isIgnoringBatteryOptimizations());
  toolkit::waitFor(service_.requestDisableBatteryOptimization());
  toolkit::waitFor(service_.openVpnSettings());
  toolkit::waitFor(service_.getInstalledApps());

  // One row per call above, in the same order, so a call added there needs its row here. `{}` is a
  // default EncodableValue, which is what the methods without arguments are expected to send.
  const std::vector<std::pair<std::string, EncodableValue>> expected{
      {"prepare", {}},
      {"isRunning", {}},
      {"connect", EncodableMap{{"config", "{\"tag\":\"M\xc3\xbcnchen\"}"}, {"serverName", "M\xc3\xbcnchen"}}},
      {"switchServer", EncodableMap{{"config", "{}"}, {"serverName", ""}}},
      {"disconnect", {}},
      {"setKillSwitch", EncodableMap{{"enabled", true}}},
      {"setSplitTunneling", EncodableMap{{"apps", EncodableList{"C:\\a.exe", "C:\\b.exe"}}}},
      {"setAutoConnect", EncodableMap{{"boot", false}, {"networkChange", true}}},
      {"isIgnoringBatteryOptimizations", {}},
      {"requestDisableBatteryOptimization", {}},
      {"openVpnSettings", {}},
      {"getInstalledApps", {}},
  };
  const auto calls = fake_.calls();
  // An ASSERT, because the loop indexes `expected` by the position in `calls` and would run past
  // its end if there were more calls than rows.
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].method, expected[i].first);
    EXPECT_EQ(calls[i].arguments, expected[i].second) << expected[i].first;
  }
}

TEST_F(ChannelVpnPlatformServiceTest, BoolRepliesAreReadAndNullReadsAsFalse) {
  EXPECT_TRUE(toolkit::waitFor(service_.prepareVpn()));
  EXPECT_TRUE(toolkit::waitFor(service_.isIgnoringBatteryOptimizations()));
  // No connect has been made yet, so the fake reports no tunnel; after the connect below it
  // reports one.
  EXPECT_FALSE(toolkit::waitFor(service_.isTunnelRunning()));
  toolkit::waitFor(service_.connect(QStringLiteral("{}"), QStringLiteral("Frankfurt")));
  EXPECT_TRUE(toolkit::waitFor(service_.isTunnelRunning()));

  // The tunnel is up at this point, so the false that isTunnelRunning gives below can only come
  // from the null reply.
  for (const char* method : {"prepare", "isRunning", "isIgnoringBatteryOptimizations"}) {
    fake_.setReply(method, EncodableValue());
  }
  EXPECT_FALSE(toolkit::waitFor(service_.prepareVpn()));
  EXPECT_FALSE(toolkit::waitFor(service_.isTunnelRunning()));
  EXPECT_FALSE(toolkit::waitFor(service_.isIgnoringBatteryOptimizations()));

  // A reply that is neither a bool nor null is refused, not converted.
  fake_.setReply("prepare", EncodableValue("yes"));
  EXPECT_THROW(toolkit::waitFor(service_.prepareVpn()), VpnReplyFormatError);
}

TEST_F(ChannelVpnPlatformServiceTest, InstalledAppsArriveInTheHostsOrderAndNullIsEmpty) {
  fake_.setReply("getInstalledApps",
                 EncodableList{
                     EncodableMap{{"packageName", "C:\\b.exe"}, {"label", "  "}, {"icon", ""}},
                     EncodableMap{{"packageName", "C:\\a.exe"}, {"label", "A"}, {"icon", "AAE="}},
                 });
  // The blank label gives way to the package name and the empty icon becomes none. AAE= is base64
  // for the two bytes 00 01; the length 2 is passed because the first byte is a NUL, at which a
  // plain C string would end. b.exe stays ahead of a.exe, so the list is not sorted on the way.
  const std::vector<InstalledApp> expected{
      {QStringLiteral("C:\\b.exe"), QStringLiteral("C:\\b.exe"), std::nullopt},
      {QStringLiteral("C:\\a.exe"), QStringLiteral("A"), QByteArray("\x00\x01", 2)},
  };
  EXPECT_EQ(toolkit::waitFor(service_.getInstalledApps()), expected);

  fake_.setReply("getInstalledApps", EncodableValue());
  EXPECT_TRUE(toolkit::waitFor(service_.getInstalledApps()).empty());
}

TEST_F(ChannelVpnPlatformServiceTest, OneMalformedInstalledAppFailsTheWholeList) {
  // The rows spoil the reply at three levels: a member of an item, an item, and the reply itself.
  // In the first two the bad item comes second, so a list cut short after the first entry would be
  // caught as well.
  const std::vector<std::pair<const char*, EncodableValue>> replies{
      {"invalid base64", EncodableList{EncodableMap{{"packageName", "C:\\a.exe"}},
                                       EncodableMap{{"packageName", "C:\\b.exe"}, {"icon", "%%"}}}},
      {"item not a map",
       EncodableList{EncodableMap{{"packageName", "C:\\a.exe"}}, EncodableValue("C:\\b.exe")}},
      {"reply not a list", EncodableMap{{"packageName", "C:\\a.exe"}}},
  };
  for (const auto& [name, reply] : replies) {
    fake_.setReply("getInstalledApps", reply);
    EXPECT_THROW(toolkit::waitFor(service_.getInstalledApps()), VpnReplyFormatError) << name;
  }
}

TEST_F(ChannelVpnPlatformServiceTest, HostErrorRepliesReachTheCallerUnchanged) {
  fake_.setReply("setKillSwitch", FakeVpnHost::ErrorReply{"FIREWALL_FAILED", "Could not arm kill switch"});
  try {
    toolkit::waitFor(service_.setKillSwitch(true));
    // Without this line a call that succeeded would skip the catch block, and the test would pass
    // with nothing checked.
    FAIL() << "expected a PlatformException";
  } catch (const toolkit::PlatformException& error) {
    EXPECT_EQ(error.code(), "FIREWALL_FAILED");
    EXPECT_EQ(error.message(), "Could not arm kill switch");
  }
}

TEST_F(ChannelVpnPlatformServiceTest, NotImplementedReplyIsVpnUnavailable) {
  fake_.setReply("connect", FakeVpnHost::NotImplementedReply{});
  EXPECT_THROW(toolkit::waitFor(service_.connect(QStringLiteral("{}"), QStringLiteral("Frankfurt"))),
               VpnUnavailableException);
  // No reply is scripted for this name: the fake does not know the method, and the caller sees the
  // same exception as for the scripted refusal above.
  EXPECT_THROW(toolkit::waitFor(service_.invokeVpnMethod("noSuchMethod")), VpnUnavailableException);
}

TEST_F(ChannelVpnPlatformServiceTest, MalformedStatusEventsAreDroppedAndLaterOnesStillArrive) {
  // Six sends lead to three entries: of the first five, two come through as idle and three leave
  // nothing, and the last arrives as connected. The stream therefore survives bad events and even
  // an error from the host.
  fake_.sendEvent(FakeVpnHost::Stream::status,
                  EncodableMap{{"status", int32_t{3}}, {"error", EncodableValue()}});
  fake_.sendEvent(FakeVpnHost::Stream::status, EncodableValue("connected"));
  fake_.sendError(FakeVpnHost::Stream::status, "STATUS", "sink broke");
  fake_.sendEvent(FakeVpnHost::Stream::status,
                  EncodableMap{{"status", "Connected"}, {"error", EncodableValue()}});
  fake_.sendEvent(FakeVpnHost::Stream::status, EncodableMap{{"error", EncodableValue()}});
  fake_.sendStatus("connected");
  spinUntil([this] { return observed_.size() == 3; });
  // Time for a fourth entry to turn up, should one of the dropped sends produce an event after
  // all.
  roundTrip();

  EXPECT_EQ(observed_, (std::vector<std::string>{"VpnTunnelStatus.idle", "VpnTunnelStatus.idle",
                                                 "VpnTunnelStatus.connected"}));
}

TEST_F(ChannelVpnPlatformServiceTest, StatisticsEventsBecomeTrafficStatsAndMalformedOnesAreDropped) {
  std::vector<VpnTrafficStats> received;
  auto subscription =
      service_.statsStream().listen([&](const VpnTrafficStats& stats) { received.push_back(stats); });

  // 3661 seconds are 3600 + 60 + 1, the 1h + 1min + 1s expected below.
  fake_.sendStats(1024, 4096, 42, 3661);
  fake_.sendEvent(FakeVpnHost::Stream::stats, EncodableMap{{"upload", "1"}});
  fake_.sendError(FakeVpnHost::Stream::stats, "STATS", "counters unavailable");
  // Absent counters read as 0, so this event is kept as {7, 0, 0, 8s}, while the one above with a
  // text in `upload` is dropped.
  fake_.sendEvent(FakeVpnHost::Stream::stats,
                  EncodableMap{{"upload", int64_t{7}}, {"uptimeSec", int64_t{8}}});
  spinUntil([&] { return received.size() == 2; });
  roundTrip();

  const std::vector<VpnTrafficStats> expected{{1024, 4096, 42, 1h + 1min + 1s}, {7, 0, 0, 8s}};
  EXPECT_EQ(received, expected);
}

TEST_F(ChannelVpnPlatformServiceTest, EventsNobodyListensToAreLostButTheHostStaysSubscribed) {
  // Ends the fixture's own log, which leaves the status stream without a listener in the app. The
  // service's subscription to the host is separate and stays, as the check below shows.
  statusLog_.cancel();
  fake_.sendStatus("connecting");
  // The event has to reach the app while nobody listens; otherwise the subscriptions made below
  // could still catch it and each vector would hold two events.
  roundTrip();
  EXPECT_TRUE(fake_.isListening(FakeVpnHost::Stream::status));

  std::vector<VpnStatusEvent> first;
  std::vector<VpnStatusEvent> second;
  auto subscriptionA = service_.statusStream().listen([&](const VpnStatusEvent& e) { first.push_back(e); });
  auto subscriptionB = service_.statusStream().listen([&](const VpnStatusEvent& e) { second.push_back(e); });
  fake_.sendStatus("failed", "adapter_timeout");
  spinUntil([&] { return second.size() == 1; });

  // One event each: the earlier `connecting` is not replayed to late listeners, and both listeners
  // get the same later event.
  const std::vector<VpnStatusEvent> expected{{VpnTunnelStatus::failed, QStringLiteral("adapter_timeout")}};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);
}

// Builds no FakeVpnHost, so nothing on the host's side handles the VPN methods.
class WithoutPluginTest : public VpnChannelsTest {};

TEST_F(WithoutPluginTest, EveryOperationRaisesVpnUnavailable) {
  ChannelVpnPlatformService service(hub_.AppSide());
  // Operations that return a value are wrapped in a coroutine that discards it, which gives every
  // row the type Task<>. Those coroutines reach `service` through their lambda, so the lambda must
  // outlive the awaited task; it does, as the vector keeps it until the test ends.
  const std::vector<std::pair<const char*, std::function<QCoro::Task<>()>>> operations{
      {"prepareVpn", [&]() -> QCoro::Task<> { co_await service.prepareVpn(); }},
      {"isTunnelRunning", [&]() -> QCoro::Task<> { co_await service.isTunnelRunning(); }},
      {"connect", [&] { return service.connect(QStringLiteral("{}"), QStringLiteral("Frankfurt")); }},
      {"switchServer",
       [&] { return service.switchServer(QStringLiteral("{}"), QStringLiteral("Frankfurt")); }},
      {"disconnect", [&] { return service.disconnect(); }},
      {"setKillSwitch", [&] { return service.setKillSwitch(true); }},
      {"setSplitTunneling", [&] { return service.setSplitTunneling({}); }},
      {"setAutoConnect", [&] { return service.setAutoConnect(true, true); }},
      {"isIgnoringBatteryOptimizations",
       [&]() -> QCoro::Task<> { co_await service.isIgnoringBatteryOptimizations(); }},
      {"requestDisableBatteryOptimization", [&] { return service.requestDisableBatteryOptimization(); }},
      {"openVpnSettings", [&] { return service.openVpnSettings(); }},
      {"getInstalledApps", [&]() -> QCoro::Task<> { co_await service.getInstalledApps(); }},
  };
  for (const auto& [name, operation] : operations) {
    try {
      toolkit::waitFor(operation());
      // ADD_FAILURE records the failure and lets the loop go on, so one run names each operation
      // that wrongly succeeds.
      ADD_FAILURE() << name << " succeeded";
    } catch (const VpnUnavailableException& error) {
      EXPECT_EQ(error.message(), QStringLiteral("VPN is not available on this platform yet.")) << name;
      EXPECT_STREQ(error.what(), "VPN is not available on this platform yet.") << name;
    }
  }
}

// The service locator's factory takes the engine's messenger.
class TestAppHost final : public toolkit::AppHost {
 public:
  // Keeps only a reference, so the messenger must outlive this host.
  explicit TestAppHost(toolkit::BinaryMessenger& messenger) : messenger_(messenger) {}
  toolkit::BinaryMessenger& messenger() override { return messenger_; }
  void runApp(std::unique_ptr<QWidget>) override {}

 private:
  toolkit::BinaryMessenger& messenger_;
};

// create() takes no messenger, so the host that supplies one has to be installed before the call.
// Waiting for both streams before the first method call shows that creating the service is enough
// to subscribe.
TEST_F(VpnChannelsTest, CreatedServiceTalksOverTheEnginesMessengerAndListensAtOnce) {
  FakeVpnHost fake(hub_.HostSide());
  TestAppHost host(hub_.AppSide());
  toolkit::AppBinding::install(&host);
  const std::shared_ptr<VpnPlatformService> service = ChannelVpnPlatformService::create();
  // `host` is a local, so the global binding must not keep its address beyond this test. Clearing
  // it before prepareVpn also shows that the service no longer needs the binding once created.
  toolkit::AppBinding::install(nullptr);

  spinUntil([&] {
    return fake.isListening(FakeVpnHost::Stream::status) && fake.isListening(FakeVpnHost::Stream::stats);
  });
  EXPECT_TRUE(toolkit::waitFor(service->prepareVpn()));
}

}  // namespace
}  // namespace morvane
