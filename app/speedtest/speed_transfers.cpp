/*
 * Measures throughput by repeating transfers until the phase time is used up or one does not
 * complete. Progress goes through a RateReporter, which sends momentary rates to the sink, while
 * the returned rate covers the whole phase.
 */
#include "app/speedtest/speed_transfers.h"

#include <QElapsedTimer>

namespace morvane {
namespace {

// Reports the rate since the last report once at least 90 ms have passed.
class RateReporter {
 public:
  RateReporter(const QElapsedTimer& clock, RateSink sink) : clock_(clock), sink_(std::move(sink)) {}

  // Takes the running total, not an increment. 1,250,000 more bytes after 100 ms give 10,000,000
  // bits in 0.1 s, so 100 Mbps.
  void moved(qint64 total) {
    const qint64 now = clock_.elapsed();
    if (now - lastTime_ < SpeedTransfers::kReportMs) return;
    sink_(double(total - lastBytes_) * 8 / (double(now - lastTime_) / 1000) / 1'000'000);
    lastTime_ = now;
    lastBytes_ = total;
  }

 private:
  const QElapsedTimer& clock_;
  RateSink sink_;
  qint64 lastTime_ = 0;
  qint64 lastBytes_ = 0;
};

TransferRate rateOver(qint64 bytes, const QElapsedTimer& clock) {
  const qint64 milliseconds = clock.elapsed();
  const double seconds = double(milliseconds) / 1000;
  // With no measurable time the rate is 0 instead of a division by zero.
  return {bytes, milliseconds, seconds > 0 ? double(bytes) * 8 / seconds / 1'000'000 : 0};
}

}  // namespace

SpeedTransfers::SpeedTransfers(SpeedClient& client, QUrl service) : client_(client), service_(std::move(service)) {}

QUrl SpeedTransfers::endpoint(const QString& path, const QString& query) const {
  QUrl url = service_;
  QString base = url.path();
  // The paths bring their own leading slash: "/x/" and "/__up" become "/x/__up".
  if (base.endsWith(QLatin1Char('/'))) base.chop(1);
  url.setPath(base + path);
  url.setQuery(query);
  return url;
}

QCoro::Task<TransferRate> SpeedTransfers::measureDownload(RateSink rate) {
  QElapsedTimer clock;
  clock.start();
  // The loop only checks the time between downloads; this deadline is passed on for the one under
  // way.
  const QDeadlineTimer cutOff(kPhaseMs);
  RateReporter reporter(clock, std::move(rate));
  qint64 received = 0;
  const QUrl url = endpoint(QStringLiteral("/__down"), QStringLiteral("bytes=%1").arg(kDownloadBytes));
  while (clock.elapsed() < kPhaseMs) {
    const TransferEnd end = co_await client_.download(url, cutOff, [&](qint64 bytes) {
      // Counted as it arrives, so a download that is cut off still adds to the result.
      received += bytes;
      reporter.moved(received);
    });
    if (end != TransferEnd::Complete) break;
  }
  co_return rateOver(received, clock);
}

QCoro::Task<TransferRate> SpeedTransfers::measureUpload(RateSink rate) {
  // Built on the first run and reused for each upload.
  if (uploadBody_.isEmpty()) uploadBody_ = QByteArray(kUploadBytes, '\0');
  // Awaited before the clock starts, so preparation does not lower the rate.
  co_await client_.prepareUploads();
  QElapsedTimer clock;
  clock.start();
  RateReporter reporter(clock, std::move(rate));
  qint64 sent = 0;
  const QUrl url = endpoint(QStringLiteral("/__up"));
  while (clock.elapsed() < kPhaseMs) {
    // Here the callback gets the progress within the current body, so the bodies already sent are
    // added.
    const TransferEnd end = co_await client_.upload(url, uploadBody_, kUploadSendTimeout,
                                                    [&](qint64 soFar) { reporter.moved(sent + soFar); });
    if (end != TransferEnd::Complete) break;
    sent += kUploadBytes;
  }
  co_return rateOver(sent, clock);
}

}  // namespace morvane
