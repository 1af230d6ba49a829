#include "testbed/latency_targets/latency_targets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace morvane::testbed {
namespace {

// A non-blocking connect to the loopback port: its socket and connect's errno (0 when done at once).
struct Attempt {
  int fd = -1;
  int error = 0;
  ~Attempt() {
    if (fd >= 0) close(fd);
  }
};

void start(Attempt& attempt, int port) {
  attempt.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  attempt.error = connect(attempt.fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 ? 0 : errno;
}

// Waits for the connect to end, at most `ms` (-1: for ever); its result, or
// EINPROGRESS when it has not ended.
int outcome(Attempt& attempt, int ms) {
  if (attempt.error != EINPROGRESS) return attempt.error;
  pollfd writable{.fd = attempt.fd, .events = POLLOUT, .revents = 0};
  if (poll(&writable, 1, ms) == 0) return EINPROGRESS;
  int error = 0;
  socklen_t length = sizeof(error);
  getsockopt(attempt.fd, SOL_SOCKET, SO_ERROR, &error, &length);
  return error;
}

TEST(LatencyTargetsTest, TheAnsweringPortTakesConnectionsAndTheRefusingPortRefuses) {
  LatencyTargets targets;
  for (int round = 0; round < 3; ++round) {
    Attempt answered;
    start(answered, targets.answeringPort());
    EXPECT_EQ(outcome(answered, -1), 0);
  }
  Attempt refused;
  start(refused, targets.refusingPort());
  EXPECT_EQ(outcome(refused, -1), ECONNREFUSED);
}

TEST(LatencyTargetsTest, AConnectToTheDroppingPortIsStillUnderWayWhenTheOthersHaveEnded) {
  LatencyTargets targets;
  Attempt dropped;
  start(dropped, targets.droppingPort());
  // Both of these take a round trip on the loopback; the dropped SYN would
  // have been answered by then.
  Attempt answered;
  start(answered, targets.answeringPort());
  ASSERT_EQ(outcome(answered, -1), 0);
  Attempt refused;
  start(refused, targets.refusingPort());
  ASSERT_EQ(outcome(refused, -1), ECONNREFUSED);
  EXPECT_EQ(outcome(dropped, 0), EINPROGRESS);
}

}  // namespace
}  // namespace morvane::testbed
