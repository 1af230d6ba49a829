#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace morvane::testbed {

// A TCP listener standing in for the public DNS resolver that the speed test
// times its connects to: it accepts every connection on address:port and
// closes it, while this object lives. Port 443 needs root (tests bind it
// inside a network namespace of their own). Throws std::runtime_error when
// the socket cannot be set up.
class ResolverListener {
 public:
  static constexpr int kPort = 443;

  explicit ResolverListener(const std::string& address, int port = kPort);
  ~ResolverListener();
  ResolverListener(const ResolverListener&) = delete;
  ResolverListener& operator=(const ResolverListener&) = delete;

  int port() const { return port_; }
  // How many connections it has taken.
  int accepted() const { return accepted_.load(); }

 private:
  int listening_ = -1;
  int wakePipe_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<int> accepted_{0};
  std::thread acceptor_;
};

}  // namespace morvane::testbed
