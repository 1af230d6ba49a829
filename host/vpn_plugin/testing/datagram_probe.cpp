/*
 * Both ends are resolved to socket addresses in the parent, then a forked child binds a UDP socket
 * to the source and sends one datagram. The child's exit code is 0 or the errno of the call that
 * failed, and the parent turns it into the returned text. No reply is awaited, so success says
 * nothing about arrival.
 */
#include "host/vpn_plugin/testing/datagram_probe.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace morvane::host::testing {

namespace {

constexpr int kDatagramChildFailed = 255;

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t size = 0;
};

// Numeric addresses only, zones included; an empty text is the wildcard of
// `family`.
std::optional<SocketAddress> Resolve(const std::string& text, std::uint16_t port, int family) {
  addrinfo hints{};
  hints.ai_family = family;
  hints.ai_socktype = SOCK_DGRAM;
  // The numeric flags keep getaddrinfo from doing any name lookup. AI_PASSIVE matters for the
  // empty text: without it a null host would give the loopback address instead of the wildcard.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | (text.empty() ? AI_PASSIVE : 0);
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(text.empty() ? nullptr : text.c_str(), service.c_str(), &hints, &found) != 0) return std::nullopt;
  SocketAddress address;
  // Copied out because the result list is freed right below.
  std::memcpy(&address.storage, found->ai_addr, found->ai_addrlen);
  address.size = found->ai_addrlen;
  freeaddrinfo(found);
  return address;
}

// Runs in the child between fork and _exit: async-signal-safe calls only.
[[noreturn]] void Send(const SocketAddress& target, const SocketAddress& from, const std::string& device) {
  const int fd = socket(target.storage.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) _exit(errno);
  const int on = 1;
  // Without this option the system refuses a send to a broadcast address; for other targets it
  // changes nothing.
  if (setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) _exit(errno);
  if (!device.empty() && setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, device.c_str(), device.size()) != 0) _exit(errno);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&from.storage), from.size) != 0) _exit(errno);
  // Sent with its terminating zero, so 8 bytes.
  const char payload[] = "morvane";
  if (sendto(fd, payload, sizeof payload, 0, reinterpret_cast<const sockaddr*>(&target.storage), target.size) < 0) {
    _exit(errno);
  }
  _exit(0);
}

}  // namespace

std::string SendDatagramFromChild(const std::string& address, std::uint16_t port, const DatagramSource& source) {
  const std::optional<SocketAddress> target = Resolve(address, port, AF_UNSPEC);
  if (!target) return "not an address: " + address;
  const std::optional<SocketAddress> from = Resolve(source.address, source.port, target->storage.ss_family);
  if (!from) return "not an address: " + source.address;

  const pid_t pid = fork();
  if (pid < 0) return "cannot fork";
  if (pid == 0) Send(*target, *from, source.device);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return "cannot wait for the child";
  }
  if (!WIFEXITED(status)) return "the child did not end normally";
  const int code = WEXITSTATUS(status);
  if (code == 0) return kSent;
  if (code == kDatagramChildFailed) return "the child failed";
  return std::generic_category().message(code);
}

}  // namespace morvane::host::testing
