#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "host/platform/testing/test_tun_device.h"

namespace morvane::host::testing {

// A TCP server in a network namespace of its own, reached from the calling
// thread's namespace through the link "uplink0" alone, with the default
// route there. What the calling side sends takes `delay` to arrive, so a
// connect to the server takes a time one can measure.
class RemoteServer {
 public:
  static constexpr char kAddress[] = "198.51.100.10";
  static constexpr char kUplinkName[] = "uplink0";
  // The calling side's address on the link.
  static constexpr char kUplinkAddress[] = "10.200.0.1";

  // None, with `whyNot`, where the machine does not allow it.
  static std::unique_ptr<RemoteServer> Start(std::chrono::milliseconds delay, std::string& whyNot);
  ~RemoteServer();
  RemoteServer(const RemoteServer&) = delete;
  RemoteServer& operator=(const RemoteServer&) = delete;

  std::uint16_t port() const { return port_; }
  unsigned uplinkIndex() const { return uplink_.index(); }
  // Connects from now on are refused.
  void StopListening();
  // Connect attempts (SYNs) sent towards the server so far.
  int connectAttempts() const { return attempts_; }
  // Waits at most `timeout` for a connect to have come through; what it
  // came from.
  std::optional<std::string> AcceptPeer(std::chrono::milliseconds timeout);
  // Waits at most `timeout` until more than `count` attempts were sent.
  bool WaitForAttemptsAbove(int count, std::chrono::milliseconds timeout) const;

 private:
  RemoteServer(std::chrono::milliseconds delay);
  void Run(std::promise<std::string> ready);
  void Forward(int serverSide);

  const std::chrono::milliseconds delay_;
  TestTunDevice uplink_{kUplinkName};
  int wakeFd_ = -1;
  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<int> attempts_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace morvane::host::testing
