/*
 * Builds a second network namespace, joins it to the caller's by a veth pair and opens TCP
 * listeners in it. Create() takes ownership of the namespace as soon as it exists, runs the setup
 * steps in order, then moves the calling thread inside just long enough to open the sockets. A
 * failure at any point gives null and a reason, and whatever was already made goes with the owning
 * object.
 */
#include "host/vpn_plugin/testing/peer_namespace.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "host/vpn_plugin/testing/run_program.h"

namespace morvane::host::testing {

namespace {

constexpr int kBacklog = 64;

// Gives a listening socket that the caller must close, or -1. The address part stays zero, which
// is the wildcard, so addresses added to the namespace later are covered too.
int Listen(int family, std::uint16_t port) {
  const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int on = 1;
  // Lets the port be bound again while connections of an earlier listener are still in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_storage address{};
  socklen_t size = 0;
  if (family == AF_INET) {
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    size = sizeof v4;
  } else {
    // IPv4 has its own listener.
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    size = sizeof v6;
  }
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || listen(fd, kBacklog) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The process id keeps test processes running side by side apart, and the counter keeps namespaces
// of one process apart: process 4211 gets morvane-peer-4211-0, then morvane-peer-4211-1.
std::string UniqueName() {
  static std::atomic<int> next{0};
  return "morvane-peer-" + std::to_string(getpid()) + "-" + std::to_string(next++);
}

// Opens the listeners inside the namespace `name`; sockets stay in the
// namespace they were made in after the thread has returned.
std::unique_ptr<Listeners> ListenInside(const std::string& name, std::uint16_t port) {
  // setns() moves the calling thread alone, so the way back is taken from this thread's own entry,
  // and before the move.
  const int home = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  const int peer = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
  std::unique_ptr<Listeners> listeners;
  if (home >= 0 && peer >= 0 && setns(peer, CLONE_NEWNET) == 0) {
    listeners = std::make_unique<Listeners>(port);
    // A thread stuck in the peer's namespace would run the rest of the test in the wrong network,
    // so the process ends here.
    if (setns(home, CLONE_NEWNET) != 0) std::abort();
  }
  if (home >= 0) close(home);
  if (peer >= 0) close(peer);
  return listeners;
}

}  // namespace

Listeners::Listeners(std::uint16_t port) {
  for (const int family : {AF_INET, AF_INET6}) {
    // A family that fails adds nothing, which leaves listening() false; the one that worked is
    // still closed by the destructor.
    const int fd = Listen(family, port);
    if (fd >= 0) fds_.push_back(fd);
  }
}

Listeners::~Listeners() {
  for (const int fd : fds_) close(fd);
}

std::unique_ptr<PeerNamespace> PeerNamespace::Create(std::uint16_t port, std::string& whyNot) {
  const std::string name = UniqueName();
  if (!RunProgram({"ip", "netns", "add", name})) {
    whyNot = "cannot make the peer's network namespace";
    return nullptr;
  }
  // From here on an early return deletes the namespace through the destructor.
  std::unique_ptr<PeerNamespace> peer(new PeerNamespace(name));
  // Both ends go up before they get their addresses: IPv6 addresses given
  // to an adapter that is still down answer their neighbours only later.
  const std::vector<std::vector<std::string>> steps = {
      {"ip", "link", "add", "mvpeer0", "type", "veth", "peer", "name", "mvpeer1", "netns", name},
      {"ip", "link", "set", "mvpeer0", "up"},
      {"ip", "-n", name, "link", "set", "mvpeer1", "up"},
      {"ip", "-n", name, "link", "set", "lo", "up"},
      {"ip", "addr", "add", "10.201.0.1/24", "dev", "mvpeer0"},
      {"ip", "-6", "addr", "add", "fd00:201::1/64", "dev", "mvpeer0", "nodad"},
      {"ip", "-n", name, "addr", "add", std::string(kFirstIpv4) + "/24", "dev", "mvpeer1"},
      {"ip", "-n", name, "addr", "add", std::string(kSecondIpv4) + "/24", "dev", "mvpeer1"},
      {"ip", "-n", name, "-6", "addr", "add", std::string(kIpv6) + "/64", "dev", "mvpeer1", "nodad"},
  };
  for (const std::vector<std::string>& step : steps) {
    if (!RunProgram(step)) {
      whyNot = "cannot set up the peer: " + step[1] + " " + step[2] + " failed";
      return nullptr;
    }
  }
  peer->listeners_ = ListenInside(name, port);
  if (!peer->listeners_ || !peer->listeners_->listening()) {
    whyNot = "cannot listen inside the peer's namespace";
    return nullptr;
  }
  return peer;
}

bool PeerNamespace::ForgetNeighbours() {
  // The peer's end is flushed only if the near end was, and true means both were.
  return RunProgram({"ip", "neigh", "flush", "dev", "mvpeer0"}) && RunProgram({"ip", "-n", name_, "neigh", "flush", "dev", "mvpeer1"});
}

PeerNamespace::~PeerNamespace() {
  // An open socket keeps its namespace alive even after the name is deleted, so the listeners
  // close first. With the namespace goes mvpeer1, and with that its other end mvpeer0, which frees
  // both names for the next Create().
  listeners_.reset();
  RunProgram({"ip", "netns", "delete", name_});
}

}  // namespace morvane::host::testing
