/*
 * Creates a TUN adapter, gives it an address and raises it; the adapter lives as long as the
 * object holds its descriptor open.
 */
#include "testbed/tunnel_core/tun_adapter.h"

// <net/if.h> must come before <linux/if_tun.h>; <linux/if.h> clashes with it.
#include <net/if.h>
#include <linux/if_tun.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "testbed/tunnel_core/rtnetlink.h"

namespace nimbrel {

std::optional<TunAdapter> TunAdapter::Create(const std::string& name, const Ipv4Prefix& address, std::string& error) {
  const int fd = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("opening /dev/net/tun: ") + std::strerror(errno);
    return std::nullopt;
  }
  // Takes the descriptor at once, so each failing return below closes it, and a half-made adapter
  // goes with it.
  TunAdapter adapter(fd);
  ifreq request{};
  // IFF_NO_PI leaves out the four-byte prefix, so a packet read starts with its IP header.
  request.ifr_flags = IFF_TUN | IFF_NO_PI;
  std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
  if (ioctl(fd, TUNSETIFF, &request) != 0) {
    error = "creating adapter " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // Uses the name in the request, where the kernel writes back the one it really gave.
  const unsigned index = if_nametoindex(request.ifr_name);
  if (index == 0) {
    error = "finding adapter " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (!AddAddress(index, address, error) || !SetLinkUp(index, error)) return std::nullopt;
  return adapter;
}

TunAdapter::~TunAdapter() {
  if (fd_ >= 0) close(fd_);
}

TunAdapter::TunAdapter(TunAdapter&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

TunAdapter& TunAdapter::operator=(TunAdapter&& other) noexcept {
  // The old descriptor passes to `other`, whose destructor closes it.
  std::swap(fd_, other.fd_);
  return *this;
}

}  // namespace nimbrel
