#pragma once

#include <fcntl.h>
#include <net/if.h>
#include <linux/if_tun.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "host/platform/testing/ip_command.h"

namespace morvane::host::testing {

// A TUN adapter that the test itself reads and writes, in the calling
// thread's network namespace. It is created down and lasts as long as the
// object.
class TestTunDevice {
 public:
  explicit TestTunDevice(std::string name) : name_(std::move(name)) {
    fd_ = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return;
    ifreq request{};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, name_.c_str(), IFNAMSIZ - 1);
    if (ioctl(fd_, TUNSETIFF, &request) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~TestTunDevice() {
    if (fd_ >= 0) close(fd_);
  }
  TestTunDevice(const TestTunDevice&) = delete;
  TestTunDevice& operator=(const TestTunDevice&) = delete;

  bool created() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }
  unsigned index() const { return if_nametoindex(name_.c_str()); }
  // Whole IP packets, without a packet information header.
  int fd() const { return fd_; }

  // Raises the link, with `address` ("a.b.c.d/n") when one is given.
  bool Raise(const std::string& address = "") {
    if (!address.empty() && !RunIp({"addr", "add", address, "dev", name_})) return false;
    return RunIp({"link", "set", name_, "up"});
  }

 private:
  std::string name_;
  int fd_ = -1;
};

}  // namespace morvane::host::testing
