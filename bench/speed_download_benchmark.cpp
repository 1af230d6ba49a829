// The speed test's download rate against curl's on the same loopback
// service, without a cap: three rounds of each (or as many as the argument
// says), the ratio of the medians.
//   build/default/bench/speed_download_benchmark [rounds]
#include <QCoreApplication>
#include <QProcess>
#include <QSslCertificate>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/speedtest/speed_transfers.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/wait_for.h"

namespace {

constexpr int kDefaultRounds = 3;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// curl streaming one answer for the speed test's 8 s, in Mbit/s.
double curlMbps(const morvane::testbed::TestbedBackend& backend) {
  QProcess curl;
  curl.start(QStringLiteral("curl"),
             {"-s", "-o", "/dev/null", "--max-time", "8", "--cacert", QString::fromStdString(backend.certificateFile()),
              "-w", "%{speed_download}",
              QStringLiteral("https://127.0.0.1:%1/__down?bytes=1073741824").arg(backend.port())});
  curl.waitForFinished(-1);
  return curl.readAllStandardOutput().toDouble() * 8 / 1'000'000;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
  morvane::testbed::TestbedBackend backend;
  morvane::SpeedClientOptions options;
  options.extraCaCertificates = QSslCertificate::fromPath(QString::fromStdString(backend.certificateFile()));
  morvane::SpeedClient client(options);
  morvane::SpeedTransfers transfers(client, QUrl(QStringLiteral("https://127.0.0.1:%1").arg(backend.port())));

  std::vector<double> ours;
  std::vector<double> theirs;
  for (int round = 0; round < rounds; ++round) {
    const morvane::TransferRate rate = toolkit::waitFor(transfers.measureDownload([](double) {}));
    ours.push_back(rate.mbps);
    theirs.push_back(curlMbps(backend));
    std::printf("round %d: speed test %.1f Mbit/s (%lld bytes in %lld ms), curl %.1f Mbit/s\n", round + 1, rate.mbps,
                static_cast<long long>(rate.bytes), static_cast<long long>(rate.milliseconds), theirs.back());
  }
  const double ratio = median(ours) / median(theirs);
  std::printf("median: speed test %.1f Mbit/s, curl %.1f Mbit/s, ratio %.1f %%\n", median(ours), median(theirs),
              ratio * 100);
  return 0;
}
