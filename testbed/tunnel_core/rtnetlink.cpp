/*
 * Configures an interface by sending the kernel single rtnetlink requests. AddAddress and
 * SetLinkUp each build a message in a buffer of their own, starting with StartMessage, and pass it
 * to Request, which sends it and waits for the acknowledgement. Failures come back as false with a
 * text in `error`.
 */
#include "testbed/tunnel_core/rtnetlink.h"

#include <libmnl/libmnl.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace nimbrel {

namespace {

struct SocketCloser {
  void operator()(mnl_socket* socket) const { mnl_socket_close(socket); }
};

// Reads errno, so call it before anything else can change it.
std::string Failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Sends one request and reads the kernel's acknowledgement.
bool Request(nlmsghdr* message, std::vector<char>& buffer, const char* what, std::string& error) {
  const std::unique_ptr<mnl_socket, SocketCloser> socket(mnl_socket_open(NETLINK_ROUTE));
  if (!socket || mnl_socket_bind(socket.get(), 0, MNL_SOCKET_AUTOPID) < 0) {
    error = Failure("netlink socket");
    return false;
  }
  // Copied out first, because the reply is received into the same buffer and overwrites the
  // message.
  const unsigned sequence = message->nlmsg_seq;
  if (mnl_socket_sendto(socket.get(), message, message->nlmsg_len) < 0) {
    error = Failure(what);
    return false;
  }
  const ssize_t received = mnl_socket_recvfrom(socket.get(), buffer.data(), buffer.size());
  // The acknowledgement carries the kernel's verdict: mnl_cb_run returns a negative value and sets
  // errno when it holds an error, or when sequence or port do not match.
  if (received < 0 || mnl_cb_run(buffer.data(), static_cast<size_t>(received), sequence, mnl_socket_get_portid(socket.get()),
                                 nullptr, nullptr) < 0) {
    error = Failure(what);
    return false;
  }
  return true;
}

nlmsghdr* StartMessage(std::vector<char>& buffer, std::uint16_t type, std::uint16_t flags) {
  nlmsghdr* message = mnl_nlmsg_put_header(buffer.data());
  message->nlmsg_type = type;
  message->nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK | flags;
  // A constant is enough, since each request has a socket of its own and no other reply to be
  // confused with.
  message->nlmsg_seq = 1;
  return message;
}

}  // namespace

bool AddAddress(unsigned interfaceIndex, const Ipv4Prefix& prefix, std::string& error) {
  std::vector<char> buffer(MNL_SOCKET_BUFFER_SIZE);
  // With these flags, an address the interface already has is replaced instead of failing with
  // EEXIST.
  nlmsghdr* message = StartMessage(buffer, RTM_NEWADDR, NLM_F_CREATE | NLM_F_REPLACE);
  auto* header = static_cast<ifaddrmsg*>(mnl_nlmsg_put_extra_header(message, sizeof(ifaddrmsg)));
  header->ifa_family = AF_INET;
  header->ifa_prefixlen = static_cast<unsigned char>(prefix.length);
  header->ifa_scope = RT_SCOPE_UNIVERSE;
  header->ifa_index = interfaceIndex;
  // The value is copied without conversion, so it must already be in network byte order.
  mnl_attr_put_u32(message, IFA_LOCAL, prefix.address);
  mnl_attr_put_u32(message, IFA_ADDRESS, prefix.address);
  return Request(message, buffer, "adding the address", error);
}

bool SetLinkUp(unsigned interfaceIndex, std::string& error) {
  std::vector<char> buffer(MNL_SOCKET_BUFFER_SIZE);
  nlmsghdr* message = StartMessage(buffer, RTM_NEWLINK, 0);
  auto* header = static_cast<ifinfomsg*>(mnl_nlmsg_put_extra_header(message, sizeof(ifinfomsg)));
  header->ifi_family = AF_UNSPEC;
  header->ifi_index = static_cast<int>(interfaceIndex);
  header->ifi_flags = IFF_UP;
  // The mask of flags to change; with IFF_UP alone the other flags keep their state.
  header->ifi_change = IFF_UP;
  return Request(message, buffer, "raising the link", error);
}

}  // namespace nimbrel
