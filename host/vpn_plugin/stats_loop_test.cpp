/*
 * Drives StatsThread through its sinks and checks the totals, rates, uptime and latency it
 * reports, and how it starts and stops. Most tests feed it ScriptedCounters and collect the output
 * in a StatsRecorder; the ones on the tunnel fixture use a running core or a remote server. The
 * statistics thread writes while the test thread reads, so the helpers guard their lists with a
 * mutex, and tests wait for a number of events instead of sleeping for ticks.
 */
#include "host/vpn_plugin/stats_loop.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "host/platform/testing/network_namespace_test.h"
#include "host/platform/testing/quiet_ipv6.h"
#include "host/platform/testing/test_patience.h"
#include "host/vpn_plugin/config_rewrite/tun_settings.h"
#include "host/vpn_plugin/network_routes.h"
#include "host/vpn_plugin/testing/remote_server.h"
#include "host/vpn_plugin/testing/running_core.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/window/tray_status.h"

namespace morvane::host {
namespace {

using namespace std::chrono_literals;
using testing::EchoThroughTunnel;
using testing::RunningCore;

using testing::kPatience;
// Short enough for several ticks to pass quickly. Rates are differences per tick, so the expected
// numbers don't depend on it.
constexpr auto kQuickPeriod = 10ms;

struct TrayUpdate {
  std::string status;
  std::int64_t downloadRate;
  std::int64_t uploadRate;
  friend bool operator==(const TrayUpdate&, const TrayUpdate&) = default;
};

// Keeps what the statistics thread hands its sinks.
class StatsRecorder {
 public:
  // The sinks hold a pointer to this recorder, so it must outlive the statistics thread. The tests
  // declare it before the StatsThread, which is then destroyed, and joined, first.
  StatsSinks Sinks() {
    return {[this](const StatsEvent& event) {
              const std::lock_guard lock(mutex_);
              // A tick's event is recorded before its tray update, so a test woken by an event may
              // not find the matching tray entry yet. Tests that compare trays let the thread end
              // first.
              events_.push_back(event);
              added_.notify_all();
            },
            [this](std::string_view status, std::int64_t downloadRate, std::int64_t uploadRate) {
              const std::lock_guard lock(mutex_);
              trays_.push_back({std::string(status), downloadRate, uploadRate});
            }};
  }

  // The events once there are at least `count`.
  std::vector<StatsEvent> WaitForEvents(std::size_t count) {
    std::unique_lock lock(mutex_);
    // When the patience runs out this still returns what there is, possibly fewer than asked for,
    // so the size must be checked before indexing.
    added_.wait_for(lock, kPatience, [&] { return events_.size() >= count; });
    return events_;
  }

  std::size_t eventCount() const {
    const std::lock_guard lock(mutex_);
    return events_.size();
  }

  std::vector<TrayUpdate> trays() const {
    const std::lock_guard lock(mutex_);
    return trays_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable added_;
  std::vector<StatsEvent> events_;
  std::vector<TrayUpdate> trays_;
};

// Counters as a script gives them, one read after the other; the last
// answer repeats.
class ScriptedCounters final : public platform::Network {
 public:
  explicit ScriptedCounters(std::vector<std::optional<platform::InterfaceRow>> script) : script_(std::move(script)) {}

  std::optional<platform::InterfaceRow> ReadInterfaceRow(std::uint64_t luid) override {
    const std::lock_guard lock(mutex_);
    luids_.push_back(luid);
    // With three entries the reads give 0, 1, 2, 2 and so on. The script needs at least one entry,
    // since the size less one would wrap for an empty one.
    return script_[std::min(next_++, script_.size() - 1)];
  }
  std::vector<std::uint64_t> luids() const {
    const std::lock_guard lock(mutex_);
    return luids_;
  }

  std::vector<platform::Adapter> Adapters() override { return {}; }
  std::optional<std::uint32_t> BestInterface(std::string_view) override { return std::nullopt; }
  std::optional<std::vector<platform::RouteRow>> ForwardTable() override { return std::nullopt; }
  bool DeleteRoute(const platform::RouteRow&) override { return false; }
  std::unique_ptr<platform::InterfaceNotification> NotifyInterfaceChange(platform::InterfaceChangeCallback, void*) override {
    return nullptr;
  }

 private:
  mutable std::mutex mutex_;
  const std::vector<std::optional<platform::InterfaceRow>> script_;
  std::size_t next_ = 0;
  std::vector<std::uint64_t> luids_;
};

// In comes before out here, while StatsEvent has upload, the out side, first: the pairs look
// swapped between script and expectation.
platform::InterfaceRow Counters(std::uint64_t in, std::uint64_t out) { return {in, out, true}; }

// The tray tip as the main window's icon would show it.
class RecordingTrayTip final : public TrayTip {
 public:
  std::vector<std::u16string> tips() const {
    const std::lock_guard lock(mutex_);
    return tips_;
  }

 private:
  void PostTipRefresh() override {
    const std::lock_guard lock(mutex_);
    // Takes the text the moment a refresh is asked for, so each refresh leaves one entry.
    tips_.push_back(PendingText());
  }
  mutable std::mutex mutex_;
  std::vector<std::u16string> tips_;
};

// The failed read in the middle reports zeros and also resets what the next rate is measured from,
// so the third tick's rate equals its total.
TEST(StatsThreadTest, AFailedCounterReadSendsNothingMovedAndTheNextTickTheWholeTotal) {
  ScriptedCounters network({Counters(2200, 1100), std::nullopt, Counters(2600, 1500)});
  StatsConnection connection;
  connection.tunLuid = 77;
  connection.baseInOctets = 200;
  connection.baseOutOctets = 100;
  connection.connectedAt = std::chrono::steady_clock::now();
  LatencyProbe probe;
  StatsRecorder recorder;
  RecordingTrayTip tray;
  // The active icon is a global pointer to a local object. It is cleared below only after the
  // inner scope has joined the thread that uses it.
  activeTrayIcon = &tray;
  StatsSinks sinks = recorder.Sinks();
  auto recordRates = sinks.updateTrayStatus;
  // Passes each update both to the recorder and to the real tray function, so the same rates can
  // be checked as numbers and as tip text.
  sinks.updateTrayStatus = [recordRates](std::string_view status, std::int64_t downloadRate, std::int64_t uploadRate) {
    recordRates(status, downloadRate, uploadRate);
    UpdateTrayStatus(status, "Oslo", downloadRate, uploadRate);
  };
  {
    StatsThread stats(connection, probe, sinks, network, kQuickPeriod);
    ASSERT_TRUE(stats.StartStats());
    recorder.WaitForEvents(3);
  }
  activeTrayIcon = nullptr;

  // The thread has ended, so this returns at once if the three events came, and the trays are
  // complete too.
  const std::vector<StatsEvent> events = recorder.WaitForEvents(3);
  ASSERT_GE(events.size(), 3u);
  // Download is 2200 - 200 = 2000 and upload 1100 - 100 = 1000. The probe was never started, so
  // the latency is 0, and three quick ticks stay below a second of uptime.
  EXPECT_EQ(events[0], (StatsEvent{1000, 2000, 0, 0}));
  EXPECT_EQ(events[1], (StatsEvent{0, 0, 0, 0}));
  EXPECT_EQ(events[2], (StatsEvent{1400, 2400, 0, 0}));
  const std::vector<TrayUpdate> trays = recorder.trays();
  ASSERT_GE(trays.size(), 3u);
  // The first tick has nothing to compare with, so its rate is 0 although 2000 bytes came in since
  // the base.
  EXPECT_EQ(trays[0], (TrayUpdate{"connected", 0, 0}));
  EXPECT_EQ(trays[1], (TrayUpdate{"connected", 0, 0}));
  // The totals are 2600 - 200 = 2400 and 1500 - 100 = 1400, measured against the zeros of the
  // failed tick.
  EXPECT_EQ(trays[2], (TrayUpdate{"connected", 2400, 1400}));
  const std::vector<std::u16string> tips = tray.tips();
  ASSERT_GE(tips.size(), 3u);
  EXPECT_EQ(tips[1], TrayStatusTip("connected", "Oslo", 0, 0));
  EXPECT_EQ(tips[2], TrayStatusTip("connected", "Oslo", 2400, 1400));
  for (const std::uint64_t luid : network.luids()) EXPECT_EQ(luid, 77u);
}

// The differences would be 50 - 100 = -50 and 60 - 100 = -40; both must be held at 0.
TEST(StatsThreadTest, CountersBelowTheBaseShowAsNoTraffic) {
  ScriptedCounters network({Counters(50, 60)});
  StatsConnection connection;
  connection.baseInOctets = 100;
  connection.baseOutOctets = 100;
  LatencyProbe probe;
  StatsRecorder recorder;
  StatsThread stats(connection, probe, recorder.Sinks(), network, kQuickPeriod);
  ASSERT_TRUE(stats.StartStats());
  const std::vector<StatsEvent> events = recorder.WaitForEvents(1);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].upload, 0);
  EXPECT_EQ(events[0].download, 0);
}

TEST(StatsThreadTest, ANewBaseTakesEffectOnTheNextTicks) {
  ScriptedCounters network({Counters(5000, 7000)});
  StatsConnection connection;
  LatencyProbe probe;
  StatsRecorder recorder;
  StatsThread stats(connection, probe, recorder.Sinks(), network, kQuickPeriod);
  ASSERT_TRUE(stats.StartStats());
  ASSERT_GE(recorder.WaitForEvents(1).size(), 1u);
  // A switch reads the new adapter's counters while the thread runs.
  connection.baseInOctets = 4000;
  connection.baseOutOctets = 6500;
  // Taken after both bases are stored. The tick under way may have read an old base, but the
  // second event from here comes from a tick begun later: 5000 - 4000 = 1000 and 7000 - 6500 =
  // 500.
  const std::size_t seen = recorder.eventCount();
  const std::vector<StatsEvent> events = recorder.WaitForEvents(seen + 2);
  ASSERT_GE(events.size(), seen + 2);
  EXPECT_EQ(events.back().download, 1000);
  EXPECT_EQ(events.back().upload, 500);
}

TEST(StatsThreadTest, TheUptimeCountsWholeSecondsSinceTheConnect) {
  // The counter reads all fail, which must not keep the uptime from being reported.
  ScriptedCounters network({std::nullopt});
  StatsConnection connection;
  const auto connectedAt = std::chrono::steady_clock::now() - 90s;
  connection.connectedAt = connectedAt;
  LatencyProbe probe;
  StatsRecorder recorder;
  StatsThread stats(connection, probe, recorder.Sinks(), network, kQuickPeriod);
  ASSERT_TRUE(stats.StartStats());
  const std::vector<StatsEvent> events = recorder.WaitForEvents(1);
  // Taken after the event arrived, so it bounds the reported uptime from above even on a slow
  // machine. Both are cut to whole seconds.
  const auto latest = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - connectedAt).count();
  ASSERT_FALSE(events.empty());
  EXPECT_GE(events[0].uptimeSec, 90);
  EXPECT_LE(events[0].uptimeSec, latest);
}

// Covers a stop before any start, a start over a running thread, a repeated stop and a start after
// a stop.
TEST(StatsThreadTest, StopsRestartsAndStopsAgain) {
  ScriptedCounters network({Counters(10, 10)});
  StatsConnection connection;
  LatencyProbe probe;
  StatsRecorder recorder;
  StatsThread stats(connection, probe, recorder.Sinks(), network, kQuickPeriod);
  stats.StopStats();
  ASSERT_TRUE(stats.StartStats());
  ASSERT_TRUE(stats.StartStats());
  ASSERT_GE(recorder.WaitForEvents(1).size(), 1u);
  stats.StopStats();
  stats.StopStats();
  const std::size_t stopped = recorder.eventCount();
  // Five periods give a thread that was still running time to add an event.
  std::this_thread::sleep_for(kQuickPeriod * 5);
  EXPECT_EQ(recorder.eventCount(), stopped);
  ASSERT_TRUE(stats.StartStats());
  // One more than at the stop, so the event must come from the restarted thread.
  EXPECT_GE(recorder.WaitForEvents(stopped + 1).size(), stopped + 1);
}

// Runs `stop` on a thread of its own; true once it returned within the
// patience.
bool ReturnsWithinPatience(const std::function<void()>& stop) {
  std::mutex mutex;
  std::condition_variable returned;
  bool done = false;
  std::thread stopper([&] {
    // The lock is taken only after the stop returns, so the waiter below isn't held up by a slow
    // stop.
    stop();
    const std::lock_guard lock(mutex);
    done = true;
    returned.notify_all();
  });
  std::unique_lock lock(mutex);
  const bool inTime = returned.wait_for(lock, kPatience, [&] { return done; });
  // The stopper needs this mutex to report that it is done; joining it with the mutex held after a
  // timeout would deadlock.
  lock.unlock();
  // A stop that did not return in time is waited for all the same, so that
  // nothing outlives the test.
  stopper.join();
  return inTime;
}

TEST(StatsThreadTest, AStopWakesTheThreadInsteadOfWaitingOutThePeriod) {
  ScriptedCounters network({Counters(10, 10)});
  StatsConnection connection;
  LatencyProbe probe;
  StatsRecorder recorder;
  // Far longer than the patience: only a woken thread ends in time.
  StatsThread stats(connection, probe, recorder.Sinks(), network, std::chrono::hours(1));
  ASSERT_TRUE(stats.StartStats());
  EXPECT_TRUE(ReturnsWithinPatience([&] { stats.StopStats(); }));
  // The loop waits before its first tick, so a stop during the first period leaves no event.
  EXPECT_EQ(recorder.eventCount(), 0u);
}

// The stop comes from the statistics thread itself, which can't join itself: StopStats clears the
// flag and returns, and the tick goes on to its tray update.
TEST(StatsThreadTest, ASinkThatStopsTheStatisticsEndsTheThreadAfterThatTick) {
  ScriptedCounters network({Counters(10, 10)});
  StatsConnection connection;
  LatencyProbe probe;
  StatsRecorder recorder;
  std::atomic<StatsThread*> self{nullptr};
  StatsSinks sinks = recorder.Sinks();
  auto record = sinks.sendStats;
  sinks.sendStats = [&self, record](const StatsEvent& event) {
    record(event);
    self.load()->StopStats();
  };
  {
    StatsThread stats(connection, probe, sinks, network, kQuickPeriod);
    // The sink is built before the StatsThread it has to stop, so the address is filled in here,
    // ahead of the start.
    self = &stats;
    ASSERT_TRUE(stats.StartStats());
    recorder.WaitForEvents(1);
  }
  // The scope's end has joined the thread, so both counts are final: one event, and one tray
  // update made after the stop was asked for.
  EXPECT_EQ(recorder.eventCount(), 1u);
  EXPECT_EQ(recorder.trays().size(), 1u);
}

class StatsThroughTheTunnelTest : public testing::NetworkNamespaceTest {};

TEST_F(StatsThroughTheTunnelTest, TrafficThroughTheAdapterShowsInTheNextTicksCountedFromTheConnect) {
  // The byte counts below must match exactly, so IPv6 is turned off to keep its own packets out of
  // them. It applies to new interfaces and so comes before the core.
  ASSERT_TRUE(testing::TurnOffIpv6ForNewInterfaces());
  RunningCore core;
  const std::optional<std::uint64_t> luid = WaitForTunAdapter(TunSettings{}.interfaceName, kPatience);
  ASSERT_TRUE(luid);
  // Earlier traffic is not this connection's.
  EchoThroughTunnel(300);
  EchoThroughTunnel(700);

  StatsConnection connection;
  const std::optional<platform::InterfaceRow> atConnect = platform::SystemNetwork().ReadInterfaceRow(*luid);
  ASSERT_TRUE(atConnect);
  // Shows that the earlier echoes were counted, without which subtracting the base would prove
  // nothing.
  ASSERT_GT(atConnect->outOctets, 0u);
  connection.tunLuid = *luid;
  connection.baseInOctets = atConnect->inOctets;
  connection.baseOutOctets = atConnect->outOctets;
  connection.connectedAt = std::chrono::steady_clock::now();
  LatencyProbe probe;
  StatsRecorder recorder;
  StatsThread stats(connection, probe, recorder.Sinks(), platform::SystemNetwork(), kQuickPeriod);
  ASSERT_TRUE(stats.StartStats());

  // An echo sends back what it received, so the same sum is expected for upload and download.
  const std::size_t traffic = EchoThroughTunnel(100) + EchoThroughTunnel(1200) + EchoThroughTunnel(5);
  // A tick that was under way may have read the counters before; the one
  // after it cannot have.
  const std::size_t seen = recorder.eventCount();
  const std::vector<StatsEvent> events = recorder.WaitForEvents(seen + 2);
  // Joins the thread, so the tray update belonging to the last event is recorded before the trays
  // are read.
  stats.StopStats();
  ASSERT_GE(events.size(), seen + 2);
  EXPECT_EQ(events[seen + 1].upload, static_cast<std::int64_t>(traffic));
  EXPECT_EQ(events[seen + 1].download, static_cast<std::int64_t>(traffic));

  // The tip's rates add up to what the totals grew by after the first tick.
  const std::vector<TrayUpdate> trays = recorder.trays();
  ASSERT_GE(trays.size(), seen + 2);
  std::int64_t downloaded = 0;
  std::int64_t uploaded = 0;
  // The first rate is 0 and each later one is a step between totals, so the sum is the last total
  // less the first. Totals of 0, 400 and 1900 give rates 0, 400 and 1500, together 1900.
  for (std::size_t tick = 0; tick <= seen + 1; ++tick) {
    downloaded += trays[tick].downloadRate;
    uploaded += trays[tick].uploadRate;
  }
  EXPECT_EQ(downloaded, events[seen + 1].download - events[0].download);
  EXPECT_EQ(uploaded, events[seen + 1].upload - events[0].upload);
}

TEST_F(StatsThroughTheTunnelTest, TheEventsCarryTheProbesLatency) {
  std::string whyNot;
  const auto server = testing::RemoteServer::Start(30ms, whyNot);
  // Skipped with the reason when the server can't be set up here, rather than failed.
  if (!server) GTEST_SKIP() << whyNot;
  LatencyProbe probe(ProbeTimings{.connectTimeout = 3000ms, .betweenProbes = 50ms});
  ASSERT_TRUE(probe.Start(testing::RemoteServer::kAddress, server->port(), server->uplinkIndex()));
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (probe.LatencyMs() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  // Stopped before the comparison so that the measured latency no longer changes; the check after
  // it also requires that the value survives the stop.
  probe.Stop();
  ASSERT_GT(probe.LatencyMs(), 0);

  ScriptedCounters network({std::nullopt});
  StatsConnection connection;
  StatsRecorder recorder;
  StatsThread stats(connection, probe, recorder.Sinks(), network, kQuickPeriod);
  ASSERT_TRUE(stats.StartStats());
  const std::vector<StatsEvent> events = recorder.WaitForEvents(1);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].latency, probe.LatencyMs());
}

}  // namespace
}  // namespace morvane::host
