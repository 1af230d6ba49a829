#pragma once

#include <QCoroSignal>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "app/speedtest/speed_measurements.h"
#include "app/speedtest/speed_test_session.h"

namespace morvane {

// A gate a fake measurement waits at until the test opens it.
class TestGate : public QObject {
  Q_OBJECT

 public:
  bool isOpen() const { return open_; }
  void open() {
    open_ = true;
    emit opened();
  }
  QCoro::Task<> pass() {
    if (!open_) co_await qCoro(this, &TestGate::opened);
  }

 signals:
  void opened();

 private:
  bool open_ = false;
};

// Measurements that answer what the test scripted at once: the probes in
// turn (lost when they run out), then the two rates. While a gate is set
// and closed, the probes wait there.
class ScriptedMeasurements final : public SpeedMeasurements {
 public:
  struct Script {
    std::vector<std::optional<int>> probes = {};
    double downloadMbps = 0;
    double uploadMbps = 0;
    // Called as each step begins: "probe", "download", "upload".
    std::function<void(const char*)> onStep = {};
  };

  explicit ScriptedMeasurements(Script script) : script_(std::move(script)) {}

  QCoro::Task<std::optional<int>> probe(QString, int port) override {
    step("probe");
    ports.push_back(port);
    const std::size_t index = probeCount_++ % SpeedTestSession::kProbes;
    if (gate && !gate->isOpen()) co_await gate->pass();
    co_return index < script_.probes.size() ? script_.probes[index] : std::nullopt;
  }
  QCoro::Task<double> measureDownload(RateSink rate) override {
    step("download");
    rate(script_.downloadMbps);
    co_return script_.downloadMbps;
  }
  QCoro::Task<double> measureUpload(RateSink rate) override {
    step("upload");
    rate(script_.uploadMbps);
    co_return script_.uploadMbps;
  }

  TestGate* gate = nullptr;
  std::vector<int> ports;

 private:
  void step(const char* name) {
    if (script_.onStep) script_.onStep(name);
  }

  Script script_;
  std::size_t probeCount_ = 0;
};

}  // namespace morvane
