#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace morvane::host {

struct ProbeTimings {
  std::chrono::milliseconds connectTimeout{3000};
  // Between probes; a stop cuts it short.
  std::chrono::milliseconds betweenProbes{5000};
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
  // Wakes the probe thread and waits for it, which may be in a connect
  // attempt.
  void Stop();

  // Milliseconds of the last successful probe; 0 until the first.
  std::int32_t LatencyMs() const { return latencyMs_.load(); }

 private:
  void ProbeLoop();

  // Cleared under wakeMutex_, so that a thread about to wait cannot miss it.
  std::atomic<bool> running_{false};
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  std::atomic<std::int32_t> latencyMs_{0};
  std::thread thread_;
  // Written only while no probe thread runs.
  std::string ip_;
  std::int32_t port_ = 0;
  std::uint32_t ifIndex_ = 0;
  const ProbeTimings timings_;
};

}  // namespace morvane::host
