/*
 * Tries one non-blocking TCP connect, waits a limited time for its result and returns that as
 * text. ConnectDirectly marks and connects the socket, and Outcome waits when the connect is still
 * under way.
 */
#include "testbed/tunnel_core/direct_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nimbrel {

namespace {

constexpr int kNoAnswerMs = 5000;

std::string Outcome(int fd) {
  pollfd writable{fd, POLLOUT, 0};
  int ready;
  do {
    ready = poll(&writable, 1, kNoAnswerMs);
  } while (ready < 0 && errno == EINTR);
  // Zero from poll means the time ran out.
  if (ready == 0) return "no answer";
  int error = 0;
  socklen_t length = sizeof error;
  // A socket turns writable on failure as well as success; SO_ERROR tells which.
  if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return std::strerror(errno);
  return error == 0 ? kDirectConnected : std::strerror(error);
}

}  // namespace

std::string ConnectDirectly(const Endpoint& endpoint, std::optional<std::uint32_t> mark) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(endpoint.port);
  if (inet_pton(AF_INET, endpoint.address.c_str(), &target.sin_addr) != 1) return "not an IPv4 address";
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::strerror(errno);
  std::string outcome;
  // Marked before connecting, so that the first packet already carries the mark.
  if (mark && setsockopt(fd, SOL_SOCKET, SO_MARK, &*mark, sizeof *mark) != 0) {
    outcome = std::string("cannot mark the socket: ") + std::strerror(errno);
  } else if (connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
    outcome = kDirectConnected;
  } else {
    // EINPROGRESS is the normal answer of a non-blocking connect, not a failure.
    outcome = errno == EINPROGRESS ? Outcome(fd) : std::strerror(errno);
  }
  close(fd);
  return outcome;
}

}  // namespace nimbrel
