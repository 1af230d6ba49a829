/*
 * Talks to the kernel's routing side over libmnl, either as request and answers or as a stream of
 * notifications. Both ways read into the one buffer of the socket object and pass through Run and
 * Deliver to the caller's handler, so a message must be copied if it is to outlive the handler
 * call. Dump builds on this: it sends one request on a fresh socket and collects copies of the
 * answers.
 */
#include "host/platform/linux/rtnetlink_socket.h"

#include <libmnl/libmnl.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace morvane::host::platform {

namespace {

// Big enough for a dump's batch of link messages with their statistics.
constexpr std::size_t kBufferSize = 64 * 1024;
// Notifications that arrive while the reader is busy wait here.
constexpr int kNotificationBuffer = 1 << 20;
// Tries in all, the first included, before Dump gives up on a table that keeps changing.
constexpr int kDumpAttempts = 3;

// The handler returns nothing, so it can't end the walk early: each message is followed by the
// next.
int Deliver(const nlmsghdr* message, void* handler) {
  (*static_cast<const NetlinkMessageHandler*>(handler))(*message);
  return MNL_CB_OK;
}

int Run(const std::vector<char>& buffer, ssize_t length, std::uint32_t sequence, unsigned portId,
        const NetlinkMessageHandler& handler) {
  return mnl_cb_run(buffer.data(), static_cast<size_t>(length), sequence, portId, &Deliver,
                    const_cast<NetlinkMessageHandler*>(&handler));
}

}  // namespace

void RtnetlinkSocket::Closer::operator()(mnl_socket* socket) const { mnl_socket_close(socket); }

RtnetlinkSocket::RtnetlinkSocket(mnl_socket* socket) : socket_(socket), buffer_(kBufferSize) {}

std::optional<RtnetlinkSocket> RtnetlinkSocket::Open(unsigned groups) {
  mnl_socket* socket = mnl_socket_open2(NETLINK_ROUTE, SOCK_CLOEXEC);
  if (socket == nullptr) return std::nullopt;
  // Owns the socket from here on, so a failed bind closes it on return.
  RtnetlinkSocket opened(socket);
  if (mnl_socket_bind(socket, groups, MNL_SOCKET_AUTOPID) < 0) return std::nullopt;
  if (groups != 0) {
    setsockopt(mnl_socket_get_fd(socket), SOL_SOCKET, SO_RCVBUF, &kNotificationBuffer, sizeof kNotificationBuffer);
  }
  return opened;
}

int RtnetlinkSocket::fd() const { return mnl_socket_get_fd(socket_.get()); }

bool RtnetlinkSocket::Exchange(nlmsghdr& request, const NetlinkMessageHandler& onAnswer) {
  // libmnl checks answers against this number and the port id, and reports an error on a mismatch.
  request.nlmsg_seq = nextSequence_++;
  if (mnl_socket_sendto(socket_.get(), &request, request.nlmsg_len) < 0) return false;
  const unsigned portId = mnl_socket_get_portid(socket_.get());
  while (true) {
    const ssize_t received = mnl_socket_recvfrom(socket_.get(), buffer_.data(), buffer_.size());
    if (received < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // One read may hold just part of a dump. The loop goes on until libmnl meets the closing
    // message or a clean ack, which it reports as MNL_CB_STOP.
    const int result = Run(buffer_, received, request.nlmsg_seq, portId, onAnswer);
    if (result == MNL_CB_STOP) return true;
    if (result == MNL_CB_ERROR) return false;
  }
}

RtnetlinkSocket::ReadOutcome RtnetlinkSocket::ReadNotifications(const NetlinkMessageHandler& onMessage) {
  const ssize_t received = mnl_socket_recvfrom(socket_.get(), buffer_.data(), buffer_.size());
  if (received < 0) {
    if (errno == ENOBUFS) return ReadOutcome::Overflowed;
    // An interrupted or empty read is no failure: it counts as Read, with no message handed on.
    return errno == EINTR || errno == EAGAIN ? ReadOutcome::Read : ReadOutcome::Failed;
  }
  // Notifications carry no sequence of ours: 0 and 0 skip those checks.
  Run(buffer_, received, 0, 0, onMessage);
  return ReadOutcome::Read;
}

std::optional<std::vector<NetlinkMessage>> Dump(std::uint16_t type, const void* header, std::size_t headerSize) {
  for (int attempt = 0; attempt < kDumpAttempts; ++attempt) {
    std::optional<RtnetlinkSocket> socket = RtnetlinkSocket::Open();
    if (!socket) return std::nullopt;
    // The family header is padded to a multiple of 4: one of 1 byte makes a request of 16 + 4 = 20
    // bytes.
    std::vector<char> request(MNL_NLMSG_HDRLEN + MNL_ALIGN(headerSize));
    nlmsghdr* message = mnl_nlmsg_put_header(request.data());
    message->nlmsg_type = type;
    message->nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    std::memcpy(mnl_nlmsg_put_extra_header(message, headerSize), header, headerSize);

    // Begun anew on each attempt, like the socket, so that answers of an interrupted dump don't
    // mix with those of the next.
    std::vector<NetlinkMessage> answers;
    const bool done = socket->Exchange(*message, [&answers](const nlmsghdr& answer) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&answer);
      answers.emplace_back(bytes, bytes + answer.nlmsg_len);
    });
    if (done) return answers;
    // The kernel marks a dump that a change ran through with EINTR.
    if (errno != EINTR) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace morvane::host::platform
