/*
 * Runs a LatencyProbe against a RemoteServer in a network namespace, over a link that slows
 * traffic by kDelay, and checks the latency it reports. The fixture starts the server before each
 * test, and the tests start the probe on the server's uplink. Progress is then followed from two
 * sides: WaitForLatency polls the probe's own reading, and AwaitAttempts goes by the connects
 * counted at the server.
 */
#include "host/vpn_plugin/latency_probe.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/platform/testing/network_namespace_test.h"
#include "host/platform/testing/test_patience.h"
#include "host/vpn_plugin/testing/remote_server.h"

namespace morvane::host {
namespace {

using namespace std::chrono_literals;
using testing::RemoteServer;

using testing::kPatience;
// The link holds back what goes towards the server this long.
constexpr auto kDelay = 40ms;
// A probe every 50 ms or so instead of every 5 s.
constexpr ProbeTimings kQuick{.connectTimeout = 3000ms, .betweenProbes = 50ms};

// Zero is read as "no latency yet", so this waits only for the first success; once a latency is
// there it returns at once.
bool WaitForLatency(const LatencyProbe& probe) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (probe.LatencyMs() == 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

class LatencyProbeTest : public testing::NetworkNamespaceTest {
 protected:
  void SetUp() override {
    NetworkNamespaceTest::SetUp();
    // A skip inside the base SetUp only returns from that function, so it has to be asked for here
    // before going on.
    if (IsSkipped()) return;
    std::string whyNot;
    server = RemoteServer::Start(kDelay, whyNot);
    if (!server) GTEST_SKIP() << whyNot;
  }

  // Waits until the probe has sent `count` more connect attempts, so that
  // every attempt before the last of them has ended.
  void AwaitAttempts(int count) {
    // With 5 attempts seen and a count of 2, the wait is for more than 6 and ends at the seventh.
    const int seen = server->connectAttempts();
    ASSERT_TRUE(server->WaitForAttemptsAbove(seen + count - 1, kPatience));
  }

  std::unique_ptr<RemoteServer> server;
};

TEST_F(LatencyProbeTest, TimesTheConnectThroughTheGivenInterface) {
  LatencyProbe probe(kQuick);
  EXPECT_EQ(probe.LatencyMs(), 0);
  ASSERT_TRUE(probe.Start(RemoteServer::kAddress, server->port(), server->uplinkIndex()));
  ASSERT_TRUE(WaitForLatency(probe));
  EXPECT_GE(probe.LatencyMs(), kDelay.count());
  // The peer address the server sees is the uplink's own, which shows that the connect left
  // through the interface given to Start.
  EXPECT_EQ(server->AcceptPeer(kPatience), RemoteServer::kUplinkAddress);
}

TEST_F(LatencyProbeTest, ProbesAgainAfterEachWait) {
  LatencyProbe probe(kQuick);
  ASSERT_TRUE(probe.Start(RemoteServer::kAddress, server->port(), server->uplinkIndex()));
  AwaitAttempts(3);
  for (int connection = 0; connection < 3; ++connection) EXPECT_TRUE(server->AcceptPeer(kPatience)) << connection;
}

TEST_F(LatencyProbeTest, ARefusedProbeKeepsTheLastLatency) {
  LatencyProbe probe(kQuick);
  ASSERT_TRUE(probe.Start(RemoteServer::kAddress, server->port(), server->uplinkIndex()));
  ASSERT_TRUE(WaitForLatency(probe));
  server->StopListening();
  // Every attempt from here on reaches the server after it stopped.
  AwaitAttempts(1);
  // Attempts from before the stop have ended by now, so no late success can change this reading.
  const std::int32_t last = probe.LatencyMs();
  // The second of these starts only after the one before it has ended, so at least one refusal has
  // been handled before the comparison.
  AwaitAttempts(2);
  EXPECT_EQ(probe.LatencyMs(), last);
  EXPECT_GE(last, kDelay.count());
}

TEST_F(LatencyProbeTest, WithoutASuccessTheLatencyStaysZero) {
  // Listening ends before the probe starts, so not even the first attempt can succeed.
  server->StopListening();
  LatencyProbe probe(kQuick);
  ASSERT_TRUE(probe.Start(RemoteServer::kAddress, server->port(), server->uplinkIndex()));
  AwaitAttempts(2);
  EXPECT_EQ(probe.LatencyMs(), 0);
}

TEST_F(LatencyProbeTest, AfterASwitchThePreviousLatencyStandsUntilTheNewServerAnswers) {
  LatencyProbe probe(kQuick);
  ASSERT_TRUE(probe.Start(RemoteServer::kAddress, server->port(), server->uplinkIndex()));
  ASSERT_TRUE(WaitForLatency(probe));
  probe.Stop();
  const std::int32_t previous = probe.LatencyMs();
  server->StopListening();

  // The same probe starts again, now towards a port that refuses: neither the Start nor the
  // refusals may reset the reading.
  ASSERT_TRUE(probe.Start(RemoteServer::kAddress, server->port(), server->uplinkIndex()));
  AwaitAttempts(2);
  EXPECT_EQ(probe.LatencyMs(), previous);
}

TEST_F(LatencyProbeTest, AStopWakesTheProbeWaitingForItsNextTurn) {
  // Far longer than the patience: only a woken probe ends in time.
  LatencyProbe probe(ProbeTimings{.connectTimeout = 3000ms, .betweenProbes = std::chrono::hours(1)});
  ASSERT_TRUE(probe.Start(RemoteServer::kAddress, server->port(), server->uplinkIndex()));
  ASSERT_TRUE(WaitForLatency(probe));
  std::mutex mutex;
  std::condition_variable stopped;
  bool done = false;
  // Stop runs on its own thread so that the wait below can report one that does not return in
  // time.
  std::thread stopper([&] {
    probe.Stop();
    const std::lock_guard lock(mutex);
    done = true;
    stopped.notify_all();
  });
  std::unique_lock lock(mutex);
  // The predicate covers a Stop that finishes before the wait begins: done is then already set,
  // and the missed notification does not matter.
  EXPECT_TRUE(stopped.wait_for(lock, kPatience, [&] { return done; }));
  // Released before the join, because a stopper that has yet to set done needs this mutex and
  // could otherwise never finish.
  lock.unlock();
  stopper.join();
}

TEST_F(LatencyProbeTest, StopAndRestartAnyNumberOfTimes) {
  LatencyProbe probe(kQuick);
  probe.Stop();
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(probe.Start(RemoteServer::kAddress, server->port(), server->uplinkIndex()));
    AwaitAttempts(1);
    probe.Stop();
    probe.Stop();
  }
  // The probe is still running when it goes out of scope, so its destructor is exercised too.
  ASSERT_TRUE(probe.Start(RemoteServer::kAddress, server->port(), server->uplinkIndex()));
}

}  // namespace
}  // namespace morvane::host
