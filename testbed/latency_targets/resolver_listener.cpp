/*
 * Listens on a given IPv4 address and port and lets a background thread accept and close
 * connections until the destructor wakes it. The constructor either ends with the thread running
 * or throws.
 */
#include "testbed/latency_targets/resolver_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "testbed/latency_targets/accept_loop.h"

namespace morvane::testbed {

ResolverListener::ResolverListener(const std::string& address, int port) {
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address.c_str(), &bound.sin_addr) != 1) {
    throw std::runtime_error("resolver listener: not an IPv4 address: " + address);
  }
  listening_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int reuse = 1;
  socklen_t length = sizeof(bound);
  // The chain stops at the first failure, so errno describes that step. The pipe comes last, so a
  // failure leaves at most the socket to close.
  const bool ready = listening_ >= 0 &&
                     setsockopt(listening_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse)) == 0 &&
                     bind(listening_, reinterpret_cast<sockaddr*>(&bound), sizeof(bound)) == 0 &&
                     listen(listening_, SOMAXCONN) == 0 &&
                     getsockname(listening_, reinterpret_cast<sockaddr*>(&bound), &length) == 0 &&
                     pipe2(wakePipe_, O_CLOEXEC) == 0;
  if (!ready) {
    // Copied before close, which may change errno.
    const std::string reason = std::strerror(errno);
    if (listening_ >= 0) close(listening_);
    throw std::runtime_error("resolver listener: cannot listen on " + address + ":" + std::to_string(port) + ": " +
                             reason);
  }
  // Read back from the socket, so a requested port of 0 yields the one the kernel chose.
  port_ = ntohs(bound.sin_port);
  acceptor_ = std::thread([this] { acceptAndCloseUntilWoken(listening_, wakePipe_[0], accepted_); });
}

ResolverListener::~ResolverListener() {
  const char stop = 0;
  (void)!write(wakePipe_[1], &stop, 1);
  // The byte ends the loop, and joining first keeps the descriptors open while the thread uses
  // them.
  acceptor_.join();
  for (const int fd : {listening_, wakePipe_[0], wakePipe_[1]}) close(fd);
}

}  // namespace morvane::testbed
