#pragma once

#include <QCoroTask>
#include <QUrl>
#include <functional>

#include "app/speedtest/speed_client.h"

namespace morvane {

// Where a measured rate goes as it changes (Mbit/s).
using RateSink = std::function<void(double mbps)>;

// What one transfer phase moved and over how long.
struct TransferRate {
  qint64 bytes = 0;
  qint64 milliseconds = 0;
  double mbps = 0;  // 0 when no time passed
};

// The download and upload phases against the speed-test service: each runs
// for 8 s with repeated requests and reports its current rate at most every
// 90 ms.
class SpeedTransfers {
 public:
  static constexpr qint64 kPhaseMs = 8000;
  static constexpr qint64 kReportMs = 90;
  static constexpr qint64 kDownloadBytes = 52'428'800;
  static constexpr qint64 kUploadBytes = 1'000'000;
  static constexpr std::chrono::milliseconds kUploadSendTimeout{12'000};

  SpeedTransfers(SpeedClient& client, QUrl service);

  // Streams 50 MiB answers, one after the other, until 8 s have passed
  // (cut off then, also in the middle of an answer) or a request fails.
  QCoro::Task<TransferRate> measureDownload(RateSink rate);
  // Posts one reused 1,000,000-byte body, one request after the other,
  // until 8 s have passed or a request fails; a request running at 8 s is
  // awaited. Only completed requests count.
  QCoro::Task<TransferRate> measureUpload(RateSink rate);

 private:
  QUrl endpoint(const QString& path, const QString& query = {}) const;

  SpeedClient& client_;
  QUrl service_;
  QByteArray uploadBody_;
};

}  // namespace morvane
