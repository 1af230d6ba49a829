/*
 * Makes one TCP connection over IPv4 without blocking in connect itself. An attempt is opened,
 * bound to an interface if wanted, started and then waited for; binding has to come before the
 * start to steer the first packet. The object owns its descriptor, and -1 marks one that was moved
 * from.
 */
#include "host/platform/tcp_connect.h"

#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/platform/linux/ipv4_text.h"

namespace morvane::host::platform {

std::optional<TcpConnectAttempt> TcpConnectAttempt::Open() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) return std::nullopt;
  return TcpConnectAttempt(fd);
}

TcpConnectAttempt::~TcpConnectAttempt() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

TcpConnectAttempt::TcpConnectAttempt(TcpConnectAttempt&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

TcpConnectAttempt& TcpConnectAttempt::operator=(TcpConnectAttempt&& other) noexcept {
  if (this != &other) {
    // Closes the descriptor held so far, which would otherwise leak when overwritten.
    if (handle_ >= 0) close(static_cast<int>(handle_));
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

bool TcpConnectAttempt::BindToInterface(std::uint32_t interfaceIndex) {
  char name[IF_NAMESIZE] = {};
  // Fails for an index that no interface has, 0 included.
  if (if_indextoname(interfaceIndex, name) == nullptr) return false;
  return setsockopt(static_cast<int>(handle_), SOL_SOCKET, SO_BINDTODEVICE, name, sizeof name) == 0;
}

bool TcpConnectAttempt::StartConnect(std::string_view ipv4Address, std::uint16_t port) {
  const std::optional<in_addr> address = ParseIpv4(ipv4Address);
  if (!address) return false;
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr = *address;
  // A non-blocking connect normally reports EINPROGRESS, which counts as started.
  return connect(static_cast<int>(handle_), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0 ||
         errno == EINPROGRESS;
}

bool TcpConnectAttempt::WaitConnected(std::chrono::milliseconds timeout) {
  pollfd writable{static_cast<int>(handle_), POLLOUT, 0};
  int ready;
  do {
    ready = poll(&writable, 1, static_cast<int>(timeout.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  int error = 0;
  socklen_t size = sizeof error;
  // A failed connect makes the socket writable too, so only SO_ERROR tells success from, say, a
  // refusal.
  return getsockopt(static_cast<int>(handle_), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

}  // namespace morvane::host::platform
