#pragma once

#include <optional>
#include <string>

#include "testbed/tunnel_core/core_config.h"

namespace nimbrel {

// A TUN adapter of this process: it lasts as long as its file descriptor.
class TunAdapter {
 public:
  // Creates the adapter, gives it its address and raises it.
  static std::optional<TunAdapter> Create(const std::string& name, const Ipv4Prefix& address, std::string& error);

  ~TunAdapter();
  TunAdapter(TunAdapter&& other) noexcept;
  TunAdapter& operator=(TunAdapter&& other) noexcept;
  TunAdapter(const TunAdapter&) = delete;
  TunAdapter& operator=(const TunAdapter&) = delete;

  // Reads and writes whole IP packets, without a packet information header.
  int fd() const { return fd_; }

 private:
  explicit TunAdapter(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace nimbrel
