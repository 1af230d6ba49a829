#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace morvane::testbed {

// Ports on the loopback address for latency probes to measure, open while
// this object lives: one that answers, one that refuses at once, and one
// that drops connection attempts, so a probe there runs into its time-out.
// Throws std::runtime_error when a socket cannot be set up.
//
//   LatencyTargets targets;
//   location["hostname"] = LatencyTargets::kHost;
//   location["port"] = targets.droppingPort();
class LatencyTargets {
 public:
  static constexpr const char* kHost = "127.0.0.1";

  LatencyTargets();
  ~LatencyTargets();
  LatencyTargets(const LatencyTargets&) = delete;
  LatencyTargets& operator=(const LatencyTargets&) = delete;

  // Accepts every connection and closes it.
  int answeringPort() const { return answeringPort_; }
  // Bound but not listening: a connect is refused.
  int refusingPort() const { return refusingPort_; }
  // Listening with its queue full and never accepting: the kernel drops new
  // connection attempts, so a connect never completes.
  int droppingPort() const { return droppingPort_; }
  // How many connections the answering port has taken.
  int answered() const { return answered_.load(); }

 private:
  void acceptUntilStopped();

  int answering_ = -1;
  int refusing_ = -1;
  int dropping_ = -1;
  int queueFiller_ = -1;
  int wakePipe_[2] = {-1, -1};
  int answeringPort_ = 0;
  int refusingPort_ = 0;
  int droppingPort_ = 0;
  std::atomic<int> answered_{0};
  std::thread acceptor_;
};

}  // namespace morvane::testbed
