/*
 * Watches the listener and a wake descriptor in one poll without time-out, so an idle loop can
 * still be ended. Both descriptors stay the caller's to close.
 */
#include "testbed/latency_targets/accept_loop.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace morvane::testbed {

void acceptAndCloseUntilWoken(int listening, int wake, std::atomic<int>& accepted) {
  for (;;) {
    pollfd watched[] = {{.fd = listening, .events = POLLIN, .revents = 0},
                        {.fd = wake, .events = POLLIN, .revents = 0}};
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked before accepting, so a wake wins over connections still waiting.
    if (watched[1].revents != 0) return;
    const int peer = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer >= 0) {
      close(peer);
      ++accepted;
    }
  }
}

}  // namespace morvane::testbed
