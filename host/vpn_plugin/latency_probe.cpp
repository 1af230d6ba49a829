/*
 * Measures the time of a TCP connect on a background thread, over and over until stopped. Start
 * hands the target to the thread through plain fields, which is sound because Stop has joined the
 * previous thread by then. Results leave through an atomic, so readers take no lock.
 */
#include "host/vpn_plugin/latency_probe.h"

#include <optional>
#include <system_error>

#include "host/platform/tcp_connect.h"

namespace morvane::host {

LatencyProbe::LatencyProbe(ProbeTimings timings) : timings_(timings) {}

LatencyProbe::~LatencyProbe() { Stop(); }

bool LatencyProbe::Start(std::string ip, std::int32_t port, std::uint32_t ifIndex) {
  // Also required because assigning to a std::thread that is still joinable terminates the
  // program.
  Stop();
  ip_ = std::move(ip);
  port_ = port;
  ifIndex_ = ifIndex;
  running_ = true;
  try {
    thread_ = std::thread(&LatencyProbe::ProbeLoop, this);
    return true;
  } catch (const std::system_error&) {
    running_ = false;
    return false;
  }
}

void LatencyProbe::Stop() {
  {
    // Without the lock, the flag could change between the waiter's check and its sleep; the
    // wake-up would be lost and the join would last the full pause.
    const std::lock_guard lock(wakeMutex_);
    running_ = false;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void LatencyProbe::ProbeLoop() {
  using Clock = std::chrono::steady_clock;
  while (running_) {
    if (std::optional<platform::TcpConnectAttempt> attempt = platform::TcpConnectAttempt::Open()) {
      // Outside the tunnel, whatever its routes say; the binding's outcome
      // does not stop the probe.
      attempt->BindToInterface(ifIndex_);
      // Started after opening and binding, so only the connect counts. A failed attempt keeps the
      // earlier latency.
      const Clock::time_point start = Clock::now();
      if (attempt->StartConnect(ip_, static_cast<std::uint16_t>(port_)) &&
          attempt->WaitConnected(timings_.connectTimeout)) {
        latencyMs_ = static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
      }
    }
    std::unique_lock lock(wakeMutex_);
    wake_.wait_for(lock, timings_.betweenProbes, [this] { return !running_; });
  }
}

}  // namespace morvane::host
