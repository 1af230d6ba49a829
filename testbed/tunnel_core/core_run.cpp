/*
 * Runs the core as a single-threaded poll loop over the stop signals, standard input and the
 * tunnel adapter. RunCore first turns the signals into a descriptor, then makes the adapter or
 * sets its due time, tries the direct connection if one is asked for, and enters the loop. Packets
 * read from the adapter are turned round and written back to it. The loop ends on a signal, on the
 * end of a piped input or on a failure, and the return value is the process's exit code.
 */
#include "testbed/tunnel_core/core_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "testbed/tunnel_core/direct_connection.h"
#include "testbed/tunnel_core/exit_codes.h"
#include "testbed/tunnel_core/packet_echo.h"
#include "testbed/tunnel_core/tun_adapter.h"

namespace nimbrel {

namespace {

using Clock = std::chrono::steady_clock;

// The largest length an IPv4 header can state, so one read holds a whole packet.
constexpr std::size_t kMaxPacket = 65535;

// The signals that stop the core arrive as readable data, like its packets.
int StopSignals(bool ignoreTermination) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGHUP);
  // SIGTERM is ignored outright in this mode, while SIGINT and SIGHUP still stop the core.
  if (ignoreTermination) {
    signal(SIGTERM, SIG_IGN);
  } else {
    sigaddset(&signals, SIGTERM);
  }
  // The signals must be blocked, or their default action would end the process before the
  // descriptor reports them.
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  return signalfd(-1, &signals, SFD_CLOEXEC);
}

// Other inputs are not watched: /dev/null, for one, reads as ended at once and would stop the core
// right after its start.
bool InputIsPipe() {
  struct stat info {};
  return fstat(STDIN_FILENO, &info) == 0 && S_ISFIFO(info.st_mode);
}

// False once the input has ended.
bool DrainInput() {
  std::array<char, 256> ignored;
  ssize_t got;
  do {
    // The bytes are thrown away, but they must be read or poll would keep reporting them. A read
    // error other than EINTR counts as the end too.
    got = read(STDIN_FILENO, ignored.data(), ignored.size());
  } while (got < 0 && errno == EINTR);
  return got > 0;
}

// One read gives one packet. It is changed in the buffer and written back at the same length; if
// TurnAround returns false, or the write fails, it is dropped.
void Echo(const TunAdapter& adapter, std::vector<std::uint8_t>& buffer) {
  const ssize_t got = read(adapter.fd(), buffer.data(), buffer.size());
  if (got <= 0) return;
  const std::span<std::uint8_t> packet(buffer.data(), static_cast<std::size_t>(got));
  if (TurnAround(packet)) {
    [[maybe_unused]] const ssize_t written = write(adapter.fd(), packet.data(), packet.size());
  }
}

bool BringUp(const CoreConfig& config, std::optional<TunAdapter>& adapter) {
  std::string error;
  adapter = TunAdapter::Create(config.interfaceName, config.address, error);
  if (!adapter) {
    std::fprintf(stderr, "nimbrel: %s\n", error.c_str());
    return false;
  }
  std::printf("nimbrel: adapter %s up at %s\n", config.interfaceName.c_str(), FormatPrefix(config.address).c_str());
  return true;
}

}  // namespace

int RunCore(const CoreConfig& config) {
  const TestModes& modes = config.testModes;
  // Done first so that a signal arriving during the slower steps below waits in the descriptor
  // until the loop sees it.
  const int stopFd = StopSignals(modes.ignoreTermination);
  if (stopFd < 0) {
    std::fprintf(stderr, "nimbrel: signalfd: %s\n", std::strerror(errno));
    return kExitNoAdapter;
  }
  const bool watchInput = !modes.ignoreTermination && InputIsPipe();
  if (modes.ignoreTermination) std::printf("nimbrel: ignoring termination\n");

  std::optional<TunAdapter> adapter;
  std::optional<Clock::time_point> adapterDue;
  if (modes.adapterNever) {
    std::printf("nimbrel: running without an adapter\n");
  } else if (modes.adapterDelay) {
    std::printf("nimbrel: adapter %s in %lld ms\n", config.interfaceName.c_str(), static_cast<long long>(modes.adapterDelay->count()));
    adapterDue = Clock::now() + *modes.adapterDelay;
  } else if (!BringUp(config, adapter)) {
    return kExitNoAdapter;
  }

  // Runs before the loop, so packets and stop signals wait until it is done. A delayed adapter's
  // due time is already fixed and keeps running meanwhile.
  if (modes.directConnection) {
    const Endpoint& target = *modes.directConnection;
    std::printf("nimbrel: direct connection to %s:%u: %s\n", target.address.c_str(), target.port,
                ConnectDirectly(target, config.defaultMark).c_str());
  }

  std::vector<std::uint8_t> buffer(kMaxPacket);
  while (true) {
    // Rebuilt each round because the adapter may appear between rounds. The stop descriptor comes
    // first, so a stop is handled before waiting packets.
    std::vector<pollfd> watched{{stopFd, POLLIN, 0}};
    if (watchInput) watched.push_back({STDIN_FILENO, POLLIN, 0});
    if (adapter) watched.push_back({adapter->fd(), POLLIN, 0});
    int timeout = -1;
    if (adapterDue) {
      // Rounded up: with 0.4 ms left, rounding down would give a timeout of 0 and a busy loop
      // until the due time.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*adapterDue - Clock::now());
      timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
    }
    // After EINTR the entries still have revents 0, so the round handles nothing and poll is
    // called again.
    if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) {
      std::fprintf(stderr, "nimbrel: poll: %s\n", std::strerror(errno));
      return kExitNoAdapter;
    }
    if (adapterDue && Clock::now() >= *adapterDue) {
      adapterDue.reset();
      if (!BringUp(config, adapter)) return kExitNoAdapter;
    }
    for (const pollfd& entry : watched) {
      // Compares with 0 rather than POLLIN because a closed pipe may report just POLLHUP; the read
      // then finds the end.
      if (entry.revents == 0) continue;
      if (entry.fd == stopFd) {
        std::printf("nimbrel: stopping\n");
        return kExitStopped;
      }
      if (watchInput && entry.fd == STDIN_FILENO && !DrainInput()) {
        std::printf("nimbrel: input ended, stopping\n");
        return kExitStopped;
      }
      if (adapter && entry.fd == adapter->fd()) Echo(*adapter, buffer);
    }
  }
}

}  // namespace nimbrel
