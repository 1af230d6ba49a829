// The speed test's download rate against curl's on the same loopback
// service, without a cap: three rounds of each (or as many as the argument
// says), the ratio of the medians. Each side's processor time per GB read
// is printed too: on a loaded machine it varies less than the rates.
//   build/default/bench/speed_download_benchmark [rounds]
#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSslCertificate>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/speedtest/speed_transfers.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/wait_for.h"

namespace {

constexpr int kDefaultRounds = 3;

struct Round {
  double mbps = 0;
  double cpuSecondsPerGb = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double seconds(const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; }

// Processor time of the children waited for so far: the curl runs.
double childrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The download runs on this thread only.
double threadCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

double perGb(double cpuSeconds, double bytes) { return bytes > 0 ? cpuSeconds / (bytes / 1e9) : 0; }

// curl streaming one answer for the speed test's 8 s.
Round curlRound(const morvane::testbed::TestbedBackend& backend) {
  const double cpuBefore = childrenCpuSeconds();
  QProcess curl;
  curl.start(QStringLiteral("curl"),
             {"-s", "-o", "/dev/null", "--max-time", "8", "--cacert", QString::fromStdString(backend.certificateFile()),
              "-w", "%{speed_download} %{size_download}",
              QStringLiteral("https://127.0.0.1:%1/__down?bytes=1073741824").arg(backend.port())});
  curl.waitForFinished(-1);
  const QList<QByteArray> figures = curl.readAllStandardOutput().split(' ');
  const double bytes = figures.value(1).toDouble();
  return {figures.value(0).toDouble() * 8 / 1'000'000, perGb(childrenCpuSeconds() - cpuBefore, bytes)};
}

Round ourRound(morvane::SpeedTransfers& transfers, morvane::TransferRate& rate) {
  const double cpuBefore = threadCpuSeconds();
  rate = toolkit::waitFor(transfers.measureDownload([](double) {}));
  return {rate.mbps, perGb(threadCpuSeconds() - cpuBefore, double(rate.bytes))};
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

  std::vector<double> ours, theirs, ourCpu, theirCpu;
  for (int round = 0; round < rounds; ++round) {
    morvane::TransferRate rate;
    const Round our = ourRound(transfers, rate);
    const Round their = curlRound(backend);
    ours.push_back(our.mbps);
    theirs.push_back(their.mbps);
    ourCpu.push_back(our.cpuSecondsPerGb);
    theirCpu.push_back(their.cpuSecondsPerGb);
    std::printf("round %d: speed test %.1f Mbit/s (%lld bytes in %lld ms, %.2f s CPU/GB), curl %.1f Mbit/s (%.2f s CPU/GB)\n",
                round + 1, our.mbps, static_cast<long long>(rate.bytes), static_cast<long long>(rate.milliseconds),
                our.cpuSecondsPerGb, their.mbps, their.cpuSecondsPerGb);
  }
  const double ratio = median(ours) / median(theirs);
  std::printf("median: speed test %.1f Mbit/s, curl %.1f Mbit/s, ratio %.1f %%; CPU per GB: speed test %.2f s, curl %.2f s\n",
              median(ours), median(theirs), ratio * 100, median(ourCpu), median(theirCpu));
  return 0;
}
