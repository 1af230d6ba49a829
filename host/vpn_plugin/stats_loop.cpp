/*
 * Samples the tunnel adapter's counters on a thread of its own and hands the totals and per-tick
 * differences to the sinks. StatsLoop waits a period first, then reads the shared StatsConnection
 * anew in each tick, so a new base counts without a restart. StartStats and StopStats steer it
 * through statsRunning_ and wake_.
 */
#include "host/vpn_plugin/stats_loop.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace morvane::host {

namespace {

// Counters only grow, but a wrong base must not show as negative traffic.
std::int64_t Since(std::uint64_t now, std::uint64_t base) {
  // The unsigned difference wraps and the cast makes it negative: 50 - 100 becomes -50, which is
  // raised to 0.
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(now - base));
}

}  // namespace

StatsThread::StatsThread(const StatsConnection& connection, const LatencyProbe& latencyProbe, StatsSinks sinks,
                         platform::Network& network, std::chrono::milliseconds period)
    : connection_(connection), latencyProbe_(latencyProbe), sinks_(std::move(sinks)), network_(network), period_(period) {}

StatsThread::~StatsThread() { StopStats(); }

bool StatsThread::StartStats() {
  StopStats();
  // Set before the thread exists, because StatsLoop returns at once when it finds the flag
  // cleared.
  statsRunning_ = true;
  try {
    statsThread_ = std::thread(&StatsThread::StatsLoop, this);
    return true;
  } catch (const std::system_error&) {
    statsRunning_ = false;
    return false;
  }
}

void StatsThread::StopStats() {
  {
    const std::lock_guard lock(wakeMutex_);
    statsRunning_ = false;
  }
  wake_.notify_all();
  // A thread that stopped itself stays joinable, so a later stop from another thread, such as the
  // destructor's, still joins it.
  if (!statsThread_.joinable()) return;
  // Asked from a sink on the thread itself: it ends after this tick.
  if (statsThread_.get_id() == std::this_thread::get_id()) return;
  statsThread_.join();
}

void StatsThread::StatsLoop() {
  if (!statsRunning_) return;
  std::int64_t previousDownload = 0;
  std::int64_t previousUpload = 0;
  bool first = true;
  while (true) {
    {
      std::unique_lock lock(wakeMutex_);
      // True means stopped; false means the period ran out and a tick is due.
      if (wake_.wait_for(lock, period_, [this] { return !statsRunning_; })) return;
    }

    StatsEvent event;
    if (const std::optional<platform::InterfaceRow> row = network_.ReadInterfaceRow(connection_.tunLuid)) {
      event.upload = Since(row->outOctets, connection_.baseOutOctets);
      event.download = Since(row->inOctets, connection_.baseInOctets);
    }
    event.latency = latencyProbe_.LatencyMs();
    event.uptimeSec =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - connection_.connectedAt.load()).count();
    if (sinks_.sendStats) sinks_.sendStats(event);

    // Not divided by the period, so these are bytes per second only at a period of one second.
    // After a failed read the previous total is 0, and the next difference is the whole total.
    const std::int64_t downloadRate = first ? 0 : std::max<std::int64_t>(0, event.download - previousDownload);
    const std::int64_t uploadRate = first ? 0 : std::max<std::int64_t>(0, event.upload - previousUpload);
    if (sinks_.updateTrayStatus) sinks_.updateTrayStatus("connected", downloadRate, uploadRate);

    if (!statsRunning_) return;
    previousDownload = event.download;
    previousUpload = event.upload;
    first = false;
  }
}

}  // namespace morvane::host
