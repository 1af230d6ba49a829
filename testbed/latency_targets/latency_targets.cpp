/*
 * Sets up three loopback ports that answer, refuse or ignore a connect, using only the state of
 * their sockets. The constructor opens everything in order and starts one thread, which accepts on
 * the answering port until the wake pipe has something to read. The other two ports need no
 * thread, since the kernel produces their behaviour.
 */
#include "testbed/latency_targets/latency_targets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "testbed/latency_targets/accept_loop.h"

namespace morvane::testbed {
namespace {

// Takes the reason from errno, so it belongs right after the call that failed.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("latency targets: " + what + ": " + std::strerror(errno));
}

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A TCP socket bound to a free loopback port; the port in `port`.
int boundSocket(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) fail("socket");
  // Port 0 lets the kernel choose a free port; getsockname then overwrites the address with the
  // one chosen.
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof(address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    fail("bind");
  }
  port = ntohs(address.sin_port);
  return fd;
}

// Resetting to -1 makes a second call harmless and skips descriptors that were never opened.
void closeIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

LatencyTargets::LatencyTargets() {
  try {
    answering_ = boundSocket(answeringPort_);
    if (listen(answering_, SOMAXCONN) != 0) fail("listen");
    // Stays bound without a listen, which also keeps the port from being handed to another socket.
    refusing_ = boundSocket(refusingPort_);

    // A backlog of 0 holds one connection that nobody accepts; once it is
    // queued, the kernel drops every further SYN.
    dropping_ = boundSocket(droppingPort_);
    if (listen(dropping_, 0) != 0) fail("listen");
    queueFiller_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in target = loopback(droppingPort_);
    if (queueFiller_ < 0 || connect(queueFiller_, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0) {
      fail("connect to fill the queue");
    }
    // Readable once the filler's handshake has put it into the queue.
    pollfd queued{.fd = dropping_, .events = POLLIN, .revents = 0};
    if (poll(&queued, 1, -1) != 1) fail("poll");

    if (pipe2(wakePipe_, O_CLOEXEC) != 0) fail("pipe");
  } catch (...) {
    // A constructor that throws gets no destructor call, so whatever was opened so far is closed
    // here.
    for (int* fd : {&answering_, &refusing_, &dropping_, &queueFiller_, &wakePipe_[0], &wakePipe_[1]}) {
      closeIfOpen(*fd);
    }
    throw;
  }
  // Started last, once the descriptors it polls are open.
  acceptor_ = std::thread([this] { acceptUntilStopped(); });
}

LatencyTargets::~LatencyTargets() {
  const char stop = 0;
  (void)!write(wakePipe_[1], &stop, 1);
  // Joined before the closing below, because the thread still polls the answering socket and the
  // pipe until it sees the byte.
  acceptor_.join();
  for (int* fd : {&answering_, &refusing_, &dropping_, &queueFiller_, &wakePipe_[0], &wakePipe_[1]}) {
    closeIfOpen(*fd);
  }
}

void LatencyTargets::acceptUntilStopped() { acceptAndCloseUntilWoken(answering_, wakePipe_[0], answered_); }

}  // namespace morvane::testbed
