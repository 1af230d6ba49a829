/*
 * Joins two network namespaces in user space: a background thread enters one of its own, listens
 * there and copies raw IP packets between the caller's device and its own. Start works on the
 * caller's thread and blocks until Run has reported an error or stored the port; after that the
 * thread stays in Forward until the destructor wakes it. The listening socket is made on that
 * thread but polled and closed from the caller's side, which works because a socket stays in the
 * namespace it was created in.
 */
#include "host/vpn_plugin/testing/remote_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <vector>

#include "host/platform/testing/ip_command.h"
#include "testbed/tunnel_core/testing/network_namespace.h"

namespace morvane::host::testing {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kServerSideAddress[] = "10.200.0.2/24";

// Expects the packet to begin with its IPv4 header, with no link header in front. SYN without ACK
// marks a client's opening segment; a retransmitted SYN matches too and so counts as one more
// attempt.
bool IsConnectAttemptTo(const std::vector<std::uint8_t>& packet, const in_addr& server) {
  iphdr ip{};
  if (packet.size() < sizeof ip) return false;
  std::memcpy(&ip, packet.data(), sizeof ip);
  // The field counts 32-bit words: 5 gives the plain 20-byte header, so 40 bytes are the least
  // that holds a TCP header as well.
  const std::size_t headerSize = ip.ihl * 4u;
  if (ip.version != 4 || ip.protocol != IPPROTO_TCP || ip.daddr != server.s_addr || packet.size() < headerSize + sizeof(tcphdr)) {
    return false;
  }
  tcphdr tcp{};
  std::memcpy(&tcp, packet.data() + headerSize, sizeof tcp);
  return tcp.syn && !tcp.ack;
}

std::optional<std::vector<std::uint8_t>> ReadPacket(int fd) {
  // The largest length an IPv4 header can state, so that one read takes a packet whole.
  std::vector<std::uint8_t> packet(65535);
  const ssize_t got = read(fd, packet.data(), packet.size());
  if (got <= 0) return std::nullopt;
  packet.resize(static_cast<std::size_t>(got));
  return packet;
}

}  // namespace

RemoteServer::RemoteServer(std::chrono::milliseconds delay) : delay_(delay) {}

std::unique_ptr<RemoteServer> RemoteServer::Start(std::chrono::milliseconds delay, std::string& whyNot) {
  std::unique_ptr<RemoteServer> server(new RemoteServer(delay));
  if (!server->uplink_.created() || !server->uplink_.Raise(std::string(kUplinkAddress) + "/24") ||
      !RunIp({"route", "add", "default", "dev", kUplinkName})) {
    whyNot = "cannot make the link to the server";
    return nullptr;
  }
  server->wakeFd_ = eventfd(0, EFD_CLOEXEC);
  std::promise<std::string> ready;
  std::future<std::string> failure = ready.get_future();
  server->thread_ = std::thread(&RemoteServer::Run, server.get(), std::move(ready));
  // Blocks until Run sets the promise, which it does on each of its paths. This also makes port_
  // and listenFd_, written before that, visible to this thread.
  whyNot = failure.get();
  if (!whyNot.empty()) return nullptr;
  return server;
}

RemoteServer::~RemoteServer() {
  // The flag alone would not end a poll that waits without limit, hence the write to the eventfd.
  // The join comes before the closes, as Forward still polls wakeFd_ until it returns.
  stopping_ = true;
  const std::uint64_t wake = 1;
  [[maybe_unused]] const ssize_t written = write(wakeFd_, &wake, sizeof wake);
  if (thread_.joinable()) thread_.join();
  StopListening();
  if (wakeFd_ >= 0) close(wakeFd_);
}

void RemoteServer::StopListening() {
  if (listenFd_ >= 0) close(listenFd_);
  // Lets the destructor call this again without closing a descriptor number that has been reused
  // since.
  listenFd_ = -1;
}

std::optional<std::string> RemoteServer::AcceptPeer(std::chrono::milliseconds timeout) {
  pollfd readable{listenFd_, POLLIN, 0};
  // poll passes over a negative descriptor, so after StopListening this waits out the timeout and
  // returns none.
  if (poll(&readable, 1, static_cast<int>(timeout.count())) != 1) return std::nullopt;
  sockaddr_in peer{};
  socklen_t size = sizeof peer;
  const int connection = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
  if (connection < 0) return std::nullopt;
  close(connection);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
  return text;
}

bool RemoteServer::WaitForAttemptsAbove(int count, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  // With a count of 2 this ends once the counter reads 3. Forward raises the counter on its own
  // thread, hence the atomic.
  while (attempts_ <= count) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The server's namespace belongs to this thread: it is entered, used and
// left here.
void RemoteServer::Run(std::promise<std::string> ready) {
  std::string whyNot;
  const std::unique_ptr<nimbrel::testing::NetworkNamespace> space = nimbrel::testing::NetworkNamespace::Enter(whyNot);
  if (!space) {
    ready.set_value("no namespace for the server: " + whyNot);
    return;
  }
  // Declared after `space`, so the device goes before the thread leaves the namespace.
  TestTunDevice serverSide("srv0");
  if (!RunIp({"link", "set", "lo", "up"}) || !serverSide.created() || !serverSide.Raise(kServerSideAddress) ||
      !RunIp({"addr", "add", std::string(kAddress) + "/32", "dev", "lo"}) ||
      !RunIp({"route", "add", "default", "dev", "srv0"})) {
    ready.set_value("cannot set up the server's namespace");
    return;
  }
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, kAddress, &address.sin_addr);
  socklen_t size = sizeof address;
  // The port is left at 0 for the kernel to pick a free one; getsockname then writes the choice
  // into the same struct.
  if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || listen(listenFd_, 16) != 0) {
    ready.set_value("cannot listen in the server's namespace");
    return;
  }
  port_ = ntohs(address.sin_port);
  ready.set_value("");
  Forward(serverSide.fd());
}

// Carries packets between the two ends of the link, holding back what goes
// towards the server by the delay.
void RemoteServer::Forward(int serverSide) {
  struct Pending {
    Clock::time_point due;
    std::vector<std::uint8_t> packet;
  };
  in_addr server{};
  inet_pton(AF_INET, kAddress, &server);
  std::deque<Pending> pending;
  while (!stopping_) {
    int timeout = -1;
    if (!pending.empty()) {
      // Rounded up, because 0.4 ms cut to 0 would make the loop spin until the packet is due. An
      // overdue packet gives a negative rest, raised to 0 since a negative timeout means no limit.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(pending.front().due - Clock::now());
      timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
    }
    pollfd watched[] = {{uplink_.fd(), POLLIN, 0}, {serverSide, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    // After an interrupted poll the revents are still the zeros set above, so the loop goes
    // straight on to the due packets.
    if (poll(watched, 3, timeout) < 0 && errno != EINTR) return;
    if (watched[2].revents != 0) return;
    if ((watched[0].revents & POLLIN) != 0) {
      if (std::optional<std::vector<std::uint8_t>> packet = ReadPacket(uplink_.fd())) {
        if (IsConnectAttemptTo(*packet, server)) ++attempts_;
        // The delay is the same for each packet, so the queue stays sorted by due time and looking
        // at its front is enough.
        pending.push_back({Clock::now() + delay_, std::move(*packet)});
      }
    }
    if ((watched[1].revents & POLLIN) != 0) {
      if (const std::optional<std::vector<std::uint8_t>> packet = ReadPacket(serverSide)) {
        [[maybe_unused]] const ssize_t written = write(uplink_.fd(), packet->data(), packet->size());
      }
    }
    while (!pending.empty() && pending.front().due <= Clock::now()) {
      [[maybe_unused]] const ssize_t written = write(serverSide, pending.front().packet.data(), pending.front().packet.size());
      pending.pop_front();
    }
  }
}

}  // namespace morvane::host::testing
