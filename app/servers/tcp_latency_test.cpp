/*
 * Checks measureTcpLatency() over real sockets: a listening port, a host name, inputs that must
 * fail and an address that never answers. The first three tests call it on their own thread. The
 * last one needs packets to vanish, so a worker thread enters a network namespace, sets up a drop
 * rule with run(), measures there and hands a DroppedProbe back for the test body to judge.
 */
#include "app/servers/tcp_latency.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <memory>
#include <string>

#include "testbed/tunnel_core/testing/network_namespace.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

std::optional<int> measure(const QString& host, int port) { return toolkit::waitFor(measureTcpLatency(host, port)); }

// A port on the loopback address that refuses connections: bound once, then freed.
int closedPort() {
  // The port is read before close(), because a server that no longer listens reports port 0.
  QTcpServer server;
  EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
  const int port = server.serverPort();
  server.close();
  return port;
}

TEST(MeasureTcpLatencyTest, AListenerOnTheLoopbackAddressGivesANumberAndSeesNothingButAClose) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));

  const auto latency = measure(QStringLiteral("127.0.0.1"), server.serverPort());
  ASSERT_TRUE(latency.has_value());
  EXPECT_GE(*latency, 0);

  ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 60'000));
  // The server is the socket's parent. Declared after it, this pointer deletes the socket first,
  // which also takes it off the server's children.
  std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
  ASSERT_TRUE(peer);
  // Waiting for the close first means that readAll() sees everything the probe could have sent.
  ASSERT_TRUE(QTest::qWaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }, 60'000));
  EXPECT_TRUE(peer->readAll().isEmpty());
}

TEST(MeasureTcpLatencyTest, AHostNameIsResolvedFirst) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  EXPECT_TRUE(measure(QStringLiteral("localhost"), server.serverPort()).has_value());
}

// 65536 is one above the largest port and would turn into 0 if cut to 16 bits. Names under
// .invalid are reserved and never resolve.
TEST(MeasureTcpLatencyTest, FailuresGiveNone) {
  const int refused = closedPort();
  const struct {
    QString host;
    int port;
  } cases[] = {
      {QStringLiteral("127.0.0.1"), refused}, {QStringLiteral("no-such-host.invalid"), 443}, {QStringLiteral(""), 443},
      {QStringLiteral("127.0.0.1"), 0},       {QStringLiteral("127.0.0.1"), 65536},
  };
  for (const auto& failing : cases) {
    EXPECT_EQ(measure(failing.host, failing.port), std::nullopt) << failing.host.toStdString() << ":" << failing.port;
  }
}

// Carries the outcome to the test body, as a skip or a fatal assertion only returns from the
// function it stands in. With skipReason or setupFailure set nothing was measured, and latency and
// elapsedMs keep their defaults.
struct DroppedProbe {
  std::string skipReason;
  std::string setupFailure;
  std::optional<int> latency;
  qint64 elapsedMs = 0;
};

// True only when the program ends normally with exit code 0 within 30 seconds. Otherwise failure
// gets the command line and its standard error; on success it is left alone.
bool run(const QString& program, const QStringList& arguments, std::string& failure) {
  QProcess process;
  process.start(program, arguments);
  if (process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
    return true;
  }
  failure = (program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
             QString::fromLocal8Bit(process.readAllStandardError()))
                .toStdString();
  return false;
}

// In a network namespace of its own, an address on its loopback whose
// packets an nft rule drops: the connect never completes.
DroppedProbe probeDroppedAddress() {
  DroppedProbe result;
  std::string whyNot;
  const auto ns = nimbrel::testing::NetworkNamespace::Enter(whyNot);
  if (!ns) {
    result.skipReason = whyNot;
    return result;
  }
  const QString address = QStringLiteral("192.0.2.10");
  const QString table = QStringLiteral("morvane_probe_test");
  const QString ip = QStringLiteral("ip");
  const QString nft = QStringLiteral("nft");
  // Stops at the first command that fails, so setupFailure tells of that one. The rule needs its
  // chain and the chain its table, hence the order.
  const bool ready =
      run(ip, {"link", "set", "lo", "up"}, result.setupFailure) &&
      run(ip, {"addr", "add", address + "/32", "dev", "lo"}, result.setupFailure) &&
      run(nft, {"add", "table", "inet", table}, result.setupFailure) &&
      run(nft, {"add", "chain", "inet", table, "output", "{ type filter hook output priority 0 ; }"},
          result.setupFailure) &&
      run(nft, {"add", "rule", "inet", table, "output", "ip", "daddr", address, "tcp", "dport", "443", "drop"},
          result.setupFailure);
  if (!ready) return result;

  QElapsedTimer stopwatch;
  stopwatch.start();
  result.latency = measure(address, 443);
  result.elapsedMs = stopwatch.elapsed();
  return result;
}

TEST(MeasureTcpLatencyTest, AnAddressWhosePacketsAreDroppedGivesNoneAfterTheTimeOut) {
  if (QStandardPaths::findExecutable(QStringLiteral("nft")).isEmpty()) GTEST_SKIP() << "nft is not installed";
  // Only this thread moves into the namespace, and leaves it when done.
  DroppedProbe result;
  std::unique_ptr<QThread> thread(QThread::create([&] { result = probeDroppedAddress(); }));
  thread->start();
  // After wait() the worker has finished, so result can be read without a lock.
  thread->wait();

  if (!result.skipReason.empty()) GTEST_SKIP() << result.skipReason;
  ASSERT_TRUE(result.setupFailure.empty()) << result.setupFailure;
  EXPECT_EQ(result.latency, std::nullopt);
  // It waited for the time-out rather than failing for another reason.
  EXPECT_GE(result.elapsedMs, kTcpConnectTimeout.count() - 50);
}

}  // namespace
}  // namespace morvane
