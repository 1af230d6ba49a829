#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "host/platform/network.h"
#include "host/vpn_plugin/latency_probe.h"

namespace morvane::host {

inline constexpr std::chrono::milliseconds kStatsPeriod{1000};

// The current connection as the connect sequences set it and the
// statistics thread reads it.
struct StatsConnection {
  // The tunnel adapter of the last successful connect; 0 for none.
  std::atomic<std::uint64_t> tunLuid{0};
  // Its counters as read at that connect.
  std::atomic<std::uint64_t> baseInOctets{0};
  std::atomic<std::uint64_t> baseOutOctets{0};
  // A switch keeps it, so the uptime runs on across switches.
  std::atomic<std::chrono::steady_clock::time_point> connectedAt{};
};

// One statistics event, with the types the stats channel sends.
struct StatsEvent {
  std::int64_t upload = 0;
  std::int64_t download = 0;
  std::int32_t latency = 0;
  std::int64_t uptimeSec = 0;

  friend bool operator==(const StatsEvent&, const StatsEvent&) = default;
};

// Where the statistics go; both are called on the statistics thread.
struct StatsSinks {
  // The plug-in's SendStats.
  std::function<void(const StatsEvent& event)> sendStats;
  // The plug-in's UpdateTrayStatus: the status and the rates of the past
  // period in bytes per second.
  std::function<void(std::string_view status, std::int64_t downloadRate, std::int64_t uploadRate)> updateTrayStatus;
};

// The statistics thread: once a period it reports the tunnel adapter's
// traffic since the connect, the latency and the uptime, and gives the tray
// tip the traffic of that period.
class StatsThread {
 public:
  StatsThread(const StatsConnection& connection, const LatencyProbe& latencyProbe, StatsSinks sinks,
              platform::Network& network = platform::SystemNetwork(), std::chrono::milliseconds period = kStatsPeriod);
  ~StatsThread();
  StatsThread(const StatsThread&) = delete;
  StatsThread& operator=(const StatsThread&) = delete;

  // Stops a running thread, then starts a new one. False when no thread
  // could be started.
  bool StartStats();
  // Clears the run flag, wakes the thread and waits for it: at most the tick
  // under way.
  void StopStats();

 private:
  void StatsLoop();

  const StatsConnection& connection_;
  const LatencyProbe& latencyProbe_;
  const StatsSinks sinks_;
  platform::Network& network_;
  const std::chrono::milliseconds period_;
  // Cleared under wakeMutex_, so that a thread about to wait cannot miss it.
  std::atomic<bool> statsRunning_{false};
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  std::thread statsThread_;
};

}  // namespace morvane::host
