#include "app/speedtest/speed_transfers.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSslCertificate>

#include "app/speedtest/speed_measurements.h"
#include "app/speedtest/speed_test_session.h"
#include "testbed/backend/testbed_backend.h"
#include "testbed/latency_targets/resolver_listener.h"
#include "testbed/tunnel_core/testing/network_namespace.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

using Json = nlohmann::json;

// The rate the testbed's own count gives over the time the client measured.
double countedMbps(std::int64_t bytes, qint64 milliseconds) {
  return double(bytes) * 8 / (double(milliseconds) / 1000) / 1'000'000;
}

// Within 2 % of the bytes the testbed counted over the measured time.
void expectCounted(const TransferRate& rate, std::int64_t counted) {
  ASSERT_GT(rate.milliseconds, 0);
  EXPECT_NEAR(rate.mbps, countedMbps(counted, rate.milliseconds), 0.02 * countedMbps(counted, rate.milliseconds))
      << rate.bytes << " bytes measured, " << counted << " counted, in " << rate.milliseconds << " ms";
}

SpeedTestEndpoints endpointsOf(const testbed::TestbedBackend& backend, QString resolver = QStringLiteral("127.0.0.1")) {
  // The testbed's certificate is trusted beside the system's for this client
  // only; host name and chain are checked as for any site.
  return {QUrl(QStringLiteral("https://127.0.0.1:%1").arg(backend.port())), std::move(resolver),
          QSslCertificate::fromPath(QString::fromStdString(backend.certificateFile()))};
}

SpeedClientOptions trusting(const testbed::TestbedBackend& backend) {
  SpeedClientOptions options;
  options.extraCaCertificates = endpointsOf(backend).extraCaCertificates;
  return options;
}

class SpeedTransfersTest : public testing::Test {
 protected:
  testbed::TestbedBackend backend;
  SpeedClient client{trusting(backend)};
  SpeedTransfers transfers{client, endpointsOf(backend).service};
  std::vector<double> reported;
  RateSink sink = [this](double mbps) { reported.push_back(mbps); };
};

TEST_F(SpeedTransfersTest, OnlyTheTrustedTestbedCertificatePasses) {
  SpeedClient untrusting;
  const QUrl up = endpointsOf(backend).service.resolved(QUrl(QStringLiteral("/__up")));
  EXPECT_EQ(toolkit::waitFor(untrusting.upload(up, QByteArrayLiteral("x"), std::chrono::seconds(12), [](qint64) {})),
            TransferEnd::Failed);
  EXPECT_EQ(toolkit::waitFor(client.upload(up, QByteArrayLiteral("x"), std::chrono::seconds(12), [](qint64) {})), TransferEnd::Complete);
  EXPECT_EQ(backend.speedTestCounts().uploads, 1);
}

TEST_F(SpeedTransfersTest, ADownloadFailingAfterThreeSecondsReportsTheRateOverThoseSeconds) {
  backend.setSpeedTestLimits({{"capMbps", 40}, {"failAfterMs", 3000}}, {});
  const TransferRate rate = toolkit::waitFor(transfers.measureDownload(sink));
  const testbed::TransferCounts counts = backend.speedTestCounts();
  EXPECT_EQ(counts.downloads, 1);
  EXPECT_GE(rate.milliseconds, 3000);
  EXPECT_LT(rate.milliseconds, SpeedTransfers::kPhaseMs);
  EXPECT_EQ(rate.bytes, counts.downloadedBytes);
  expectCounted(rate, counts.downloadedBytes);
  EXPECT_FALSE(reported.empty());
}

TEST_F(SpeedTransfersTest, AStalledDownloadIsCutOffAtEightSeconds) {
  backend.setSpeedTestLimits({{"stallAfterBytes", 1'048'576}}, {});
  const TransferRate rate = toolkit::waitFor(transfers.measureDownload(sink));
  EXPECT_GE(rate.milliseconds, SpeedTransfers::kPhaseMs);
  // Well before the client's 60 s receive time-out.
  EXPECT_LT(rate.milliseconds, 30'000);
  EXPECT_EQ(rate.bytes, backend.speedTestCounts().downloadedBytes);
  EXPECT_GE(rate.bytes, 1'048'576);
}

TEST_F(SpeedTransfersTest, TheReceiveTimeOutRunsFromTheLastPieceAndEndsAStalledDownload) {
  // About 4 s of pieces, each well inside the time-out, then nothing.
  backend.setSpeedTestLimits({{"capMbps", 8}, {"stallAfterBytes", 4'194'304}}, {});
  SpeedClientOptions options = trusting(backend);
  options.receiveTimeout = std::chrono::milliseconds(1500);
  SpeedClient patient(options);
  QUrl down = endpointsOf(backend).service.resolved(QUrl(QStringLiteral("/__down")));
  down.setQuery(QStringLiteral("bytes=%1").arg(SpeedTransfers::kDownloadBytes));
  qint64 received = 0;
  const TransferEnd end = toolkit::waitFor(
      patient.download(down, QDeadlineTimer(QDeadlineTimer::Forever), [&](qint64 bytes) { received += bytes; }));
  EXPECT_EQ(end, TransferEnd::Failed);
  EXPECT_EQ(received, 4'194'304);
  EXPECT_EQ(received, backend.speedTestCounts().downloadedBytes);
}

TEST_F(SpeedTransfersTest, AnUploadStillRunningAtEightSecondsCompletesBeforeTheResult) {
  // About 3 s per request: the third one runs past 8 s.
  backend.setSpeedTestLimits({}, {{"capMbps", 2.7}});
  const TransferRate rate = toolkit::waitFor(transfers.measureUpload(sink));
  const testbed::TransferCounts counts = backend.speedTestCounts();
  EXPECT_GT(rate.milliseconds, SpeedTransfers::kPhaseMs);
  EXPECT_EQ(counts.uploads, 3);
  EXPECT_EQ(counts.uploadedBytes, 3 * SpeedTransfers::kUploadBytes);
  EXPECT_EQ(rate.bytes, counts.uploadedBytes);
  expectCounted(rate, counts.uploadedBytes);
  EXPECT_FALSE(reported.empty());
}

struct FullRun {
  std::vector<SpeedTestPhase> phases;
  SpeedTestState state;
  TransferRate download;
  TransferRate upload;
};

// Short answers, so that a run asks for several at a gentle rate: a slow
// client on a loaded machine still keeps up with the testbed, whose count
// would otherwise run ahead by what waits in the sockets.
constexpr std::int64_t kAnswerBytes = 4 * 1024 * 1024;

// One whole run against the testbed with the download capped to 24 Mbit/s
// (answers of 4 MiB) and the upload to 40 Mbit/s; the testbed's counts for
// each phase are checked as the phase ends.
FullRun runAgainst(testbed::TestbedBackend& backend, const QString& resolver) {
  backend.setSpeedTestLimits({{"capMbps", 24}, {"answerBytes", kAnswerBytes}}, {{"capMbps", 40}});
  auto owned = std::make_unique<NetworkSpeedMeasurements>(endpointsOf(backend, resolver));
  NetworkSpeedMeasurements& measurements = *owned;
  const auto session = SpeedTestSession::create(std::move(owned), resolver);
  FullRun run;
  session->setRedraw([&] {
    const SpeedTestPhase phase = session->state().phase;
    if (!run.phases.empty() && run.phases.back() == phase) return;
    // The download's bytes are all counted once the upload begins.
    if (phase == SpeedTestPhase::upload) expectCounted(measurements.lastDownload(), backend.speedTestCounts().downloadedBytes);
    run.phases.push_back(phase);
  });
  run.phases.push_back(session->state().phase);
  toolkit::waitFor(session->runSpeedTest());
  expectCounted(measurements.lastUpload(), backend.speedTestCounts().uploadedBytes);
  run.state = session->state();
  run.download = measurements.lastDownload();
  run.upload = measurements.lastUpload();
  return run;
}

const std::vector<SpeedTestPhase> kAllPhases{SpeedTestPhase::idle, SpeedTestPhase::ping, SpeedTestPhase::download,
                                             SpeedTestPhase::upload, SpeedTestPhase::done};

TEST(SpeedTestRunTest, WithEveryProbeLostTheTransfersStillRunAndMatchTheTestbed) {
  testbed::TestbedBackend backend;
  // Nothing listens on port 443 of this loopback address.
  const FullRun run = runAgainst(backend, QStringLiteral("127.0.36.1"));
  EXPECT_EQ(run.phases, kAllPhases);
  EXPECT_EQ(run.state.pingMs, std::nullopt);
  EXPECT_EQ(run.state.jitterMs, std::nullopt);
  EXPECT_EQ(run.state.lossPercent, 100);
  EXPECT_EQ(run.state.downloadMbps, run.download.mbps);
  EXPECT_EQ(run.state.uploadMbps, run.upload.mbps);
  EXPECT_GT(run.download.bytes, kAnswerBytes) << "a second answer was asked for";
  EXPECT_GT(run.upload.bytes, 0);
  EXPECT_EQ(run.state.targetMbps, 0);
}

TEST(SpeedTestRunTest, AsRootTheResolverInANamespaceAnswersEveryProbe) {
  std::string whyNot;
  const auto space = nimbrel::testing::NetworkNamespace::Enter(whyNot);
  if (!space) GTEST_SKIP() << whyNot;
  ASSERT_EQ(QProcess::execute(QStringLiteral("ip"), {"link", "set", "lo", "up"}), 0);
  testbed::ResolverListener resolver("127.0.0.1");
  testbed::TestbedBackend backend;
  const FullRun run = runAgainst(backend, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(run.phases, kAllPhases);
  EXPECT_EQ(resolver.accepted(), SpeedTestSession::kProbes);
  EXPECT_EQ(run.state.lossPercent, 0);
  ASSERT_TRUE(run.state.pingMs.has_value());
  ASSERT_TRUE(run.state.jitterMs.has_value());
  EXPECT_GE(*run.state.pingMs, 0);
  EXPECT_GE(*run.state.jitterMs, 0);
  EXPECT_GT(run.state.downloadMbps.value_or(0), 0);
  EXPECT_GT(run.state.uploadMbps.value_or(0), 0);
}

}  // namespace
}  // namespace morvane
