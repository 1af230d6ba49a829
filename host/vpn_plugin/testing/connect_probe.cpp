/*
 * A forked child makes a non-blocking connect and reports the outcome through its exit code, which
 * the parent turns into text. The address is parsed before the fork, leaving the child with plain
 * system calls only. Code 0 means connected, two codes at the top of the range are the probe's
 * own, and other codes are errno values.
 */
#include "host/vpn_plugin/testing/connect_probe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace morvane::host::testing {

namespace {

constexpr int kNoAnswerMs = 5000;
// Exit codes of the child beyond the error numbers it reports.
constexpr int kNoAnswer = 254;
// An exit status keeps only 8 bits; Linux error numbers stay well below 254, so these two cannot
// be mistaken for one.
constexpr int kConnectChildFailed = 255;

// Runs in the child between fork and _exit: async-signal-safe calls only.
[[noreturn]] void Connect(const sockaddr_storage& target, socklen_t size, std::optional<std::uint32_t> mark) {
  const int fd = socket(target.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) _exit(errno);
  // Set before connect, so that the very first packet already carries the mark.
  if (mark && setsockopt(fd, SOL_SOCKET, SO_MARK, &*mark, sizeof *mark) != 0) _exit(errno);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&target), size) == 0) _exit(0);
  if (errno != EINPROGRESS) _exit(errno);
  pollfd writable{fd, POLLOUT, 0};
  int ready;
  do {
    ready = poll(&writable, 1, kNoAnswerMs);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) _exit(kNoAnswer);
  int error = 0;
  socklen_t length = sizeof error;
  // Writable only means the attempt is over; SO_ERROR tells whether it succeeded (0) or which
  // error ended it.
  if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) _exit(kConnectChildFailed);
  _exit(error);
}

}  // namespace

std::string ConnectFromChild(const std::string& address, std::uint16_t port, std::optional<std::uint32_t> mark) {
  sockaddr_storage target{};
  socklen_t size = 0;
  // Both pointers view the same storage; the family that parses decides which layout is filled in.
  auto* v4 = reinterpret_cast<sockaddr_in*>(&target);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&target);
  if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    size = sizeof *v4;
  } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    size = sizeof *v6;
  } else {
    return "not an address: " + address;
  }

  const pid_t pid = fork();
  if (pid < 0) return "cannot fork";
  if (pid == 0) Connect(target, size, mark);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return "cannot wait for the child";
  }
  if (!WIFEXITED(status)) return "the child did not end normally";
  const int code = WEXITSTATUS(status);
  if (code == 0) return kConnected;
  if (code == kNoAnswer) return "no answer";
  if (code == kConnectChildFailed) return "the child failed";
  return std::generic_category().message(code);
}

}  // namespace morvane::host::testing
