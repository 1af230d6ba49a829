/*
 * Runs the measurements as coroutines: a probe times a TCP connection, and both transfers go
 * through one SpeedTransfers built on the client owned here. Each transfer keeps its full result
 * and returns only the Mbps.
 */
#include "app/speedtest/speed_measurements.h"

#include "app/backend/app_config.h"
#include "app/servers/tcp_latency.h"

namespace morvane {
namespace {

SpeedClientOptions clientOptions(const SpeedTestEndpoints& endpoints) {
  SpeedClientOptions options;
  options.extraCaCertificates = endpoints.extraCaCertificates;
  return options;
}

}  // namespace

SpeedTestEndpoints SpeedTestEndpoints::configured() {
  return {QUrl(AppConfig::speedTestUrl()), AppConfig::resolverAddress(), AppConfig::extraCaCertificates()};
}

// speedClient_ must stay declared before transfers_, which is constructed from it.
NetworkSpeedMeasurements::NetworkSpeedMeasurements(const SpeedTestEndpoints& endpoints)
    : speedClient_(clientOptions(endpoints)), transfers_(speedClient_, endpoints.service) {}

QCoro::Task<std::optional<int>> NetworkSpeedMeasurements::probe(QString host, int port) {
  co_return co_await measureTcpLatency(std::move(host), port);
}

QCoro::Task<double> NetworkSpeedMeasurements::measureDownload(RateSink rate) {
  // Assigned only when the transfer completes, so the previous result stays readable until then,
  // and this object must outlive the task.
  lastDownload_ = co_await transfers_.measureDownload(std::move(rate));
  co_return lastDownload_.mbps;
}

QCoro::Task<double> NetworkSpeedMeasurements::measureUpload(RateSink rate) {
  lastUpload_ = co_await transfers_.measureUpload(std::move(rate));
  co_return lastUpload_.mbps;
}

}  // namespace morvane
