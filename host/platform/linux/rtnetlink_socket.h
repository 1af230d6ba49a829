#pragma once

#include <linux/netlink.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct mnl_socket;

namespace morvane::host::platform {

using NetlinkMessageHandler = std::function<void(const nlmsghdr& message)>;

// A route netlink socket in the calling thread's network namespace.
class RtnetlinkSocket {
 public:
  // `groups` is a mask of RTMGRP_ multicast groups to subscribe to.
  static std::optional<RtnetlinkSocket> Open(unsigned groups = 0);

  // Sends one request and hands every answer to `onAnswer` until the kernel
  // says it is done. False when sending or reading fails or the kernel
  // reports an error. Requests that are not dumps should ask for an ack.
  bool Exchange(nlmsghdr& request, const NetlinkMessageHandler& onAnswer);

  enum class ReadOutcome { Read, Overflowed, Failed };
  // Reads what has arrived for the subscribed groups and hands each message
  // to `onMessage`. Overflowed when the kernel had to drop notifications.
  ReadOutcome ReadNotifications(const NetlinkMessageHandler& onMessage);

  int fd() const;

 private:
  struct Closer {
    void operator()(mnl_socket* socket) const;
  };
  explicit RtnetlinkSocket(mnl_socket* socket);

  std::unique_ptr<mnl_socket, Closer> socket_;
  std::vector<char> buffer_;
  std::uint32_t nextSequence_ = 1;
};

// One netlink message, copied out of the socket's buffer.
using NetlinkMessage = std::vector<std::uint8_t>;

inline const nlmsghdr& HeaderOf(const NetlinkMessage& message) {
  return *reinterpret_cast<const nlmsghdr*>(message.data());
}

// Dumps `type` (RTM_GETLINK, RTM_GETROUTE, ...) with the family header
// `header` of `headerSize` bytes, on a socket of its own. A dump that a
// change interrupted is asked for again. None on failure.
std::optional<std::vector<NetlinkMessage>> Dump(std::uint16_t type, const void* header, std::size_t headerSize);

}  // namespace morvane::host::platform
