#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace morvane::host {

struct ProbeTimings {
  std::chrono::milliseconds connectTimeout{3000};
  // Between probes: this many steps, so a stop is noticed within one step.
  std::chrono::milliseconds waitStep{100};
  int waitSteps = 50;
};

// Times a TCP connect to the server about every 5 seconds, outside the
// tunnel: the connect is bound to the physical interface.
class LatencyProbe {
 public:
  explicit LatencyProbe(ProbeTimings timings = {});
  ~LatencyProbe();
  LatencyProbe(const LatencyProbe&) = delete;
  LatencyProbe& operator=(const LatencyProbe&) = delete;

  // Stops a running probe first. The last latency stays until the new
  // server's first probe succeeds. False when no thread could be started.
  bool Start(std::string ip, std::int32_t port, std::uint32_t ifIndex);
  // Waits for the probe thread, which may be in a connect attempt.
  void Stop();

  // Milliseconds of the last successful probe; 0 until the first.
  std::int32_t LatencyMs() const { return latencyMs_.load(); }

 private:
  void ProbeLoop();

  std::atomic<bool> running_{false};
  std::atomic<std::int32_t> latencyMs_{0};
  std::thread thread_;
  // Written only while no probe thread runs.
  std::string ip_;
  std::int32_t port_ = 0;
  std::uint32_t ifIndex_ = 0;
  const ProbeTimings timings_;
};

}  // namespace morvane::host
