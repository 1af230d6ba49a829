#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "app/speedtest/speed_client.h"
#include "app/speedtest/speed_transfers.h"

namespace morvane {

// The speed test's measurements: one latency probe, and the two transfer
// phases, which report their current rate as they go.
class SpeedMeasurements {
 public:
  virtual ~SpeedMeasurements() = default;
  // Milliseconds to connect to host:port, or none.
  virtual QCoro::Task<std::optional<int>> probe(QString host, int port) = 0;
  virtual QCoro::Task<double> measureDownload(RateSink rate) = 0;
  virtual QCoro::Task<double> measureUpload(RateSink rate) = 0;
};

// Where the measurements go.
struct SpeedTestEndpoints {
  QUrl service;
  QString resolverAddress;
  QList<QSslCertificate> extraCaCertificates;

  // From the configuration.
  static SpeedTestEndpoints configured();
};

// The measurements over the network, with their own client. Each phase's
// bytes and time are kept until the next one of its kind.
class NetworkSpeedMeasurements final : public SpeedMeasurements {
 public:
  explicit NetworkSpeedMeasurements(const SpeedTestEndpoints& endpoints);

  QCoro::Task<std::optional<int>> probe(QString host, int port) override;
  QCoro::Task<double> measureDownload(RateSink rate) override;
  QCoro::Task<double> measureUpload(RateSink rate) override;

  const TransferRate& lastDownload() const { return lastDownload_; }
  const TransferRate& lastUpload() const { return lastUpload_; }

 private:
  SpeedClient speedClient_;
  SpeedTransfers transfers_;
  TransferRate lastDownload_;
  TransferRate lastUpload_;
};

}  // namespace morvane
