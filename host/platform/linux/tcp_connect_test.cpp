/*
 * Tests connection attempts against real sockets: loopback ports that listen or refuse, and TUN
 * devices whose packets the test reads itself. Most tests follow the order an attempt is used in,
 * from Open through an optional bind to StartConnect and WaitConnected. The TUN test looks at the
 * outgoing packet, since a connection that nobody answers shows its route in no other way.
 */
#include "host/platform/tcp_connect.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "host/platform/testing/network_namespace_test.h"
#include "host/platform/testing/quiet_ipv6.h"
#include "host/platform/testing/test_patience.h"
#include "host/platform/testing/test_tun_device.h"

namespace morvane::host::platform {
namespace {

using namespace std::chrono_literals;

using testing::kPatience;

// A listening socket on the loopback, or one that was closed again so its
// port refuses.
class LoopbackPort {
 public:
  // Binds to port 0, so the kernel picks a free port, and getsockname then tells which. The number
  // is kept even when the socket is closed again.
  explicit LoopbackPort(bool listening) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    if (listening) {
      listen(fd_, 4);
    } else {
      close(fd_);
      fd_ = -1;
    }
  }
  ~LoopbackPort() {
    if (fd_ >= 0) close(fd_);
  }
  std::uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

class TcpConnectTest : public testing::NetworkNamespaceTest {};

TEST_F(TcpConnectTest, ConnectsToAListeningPort) {
  LoopbackPort listening(true);
  std::optional<TcpConnectAttempt> attempt = TcpConnectAttempt::Open();
  ASSERT_TRUE(attempt);
  ASSERT_TRUE(attempt->StartConnect("127.0.0.1", listening.port()));
  EXPECT_TRUE(attempt->WaitConnected(kPatience));
}

TEST_F(TcpConnectTest, ARefusedConnectDoesNotCountAsConnected) {
  LoopbackPort refusing(false);
  std::optional<TcpConnectAttempt> attempt = TcpConnectAttempt::Open();
  ASSERT_TRUE(attempt);
  // Refused at once or while waiting: never connected.
  if (attempt->StartConnect("127.0.0.1", refusing.port())) {
    EXPECT_FALSE(attempt->WaitConnected(kPatience));
  }
}

TEST_F(TcpConnectTest, OnlyDottedIpv4AddressesAreConnectedTo) {
  // In turn an IPv6 address, a host name, nothing, a trailing space and a last number above 255.
  for (const std::string_view address : {"::1", "localhost", "", "127.0.0.1 ", "127.0.0.256"}) {
    std::optional<TcpConnectAttempt> attempt = TcpConnectAttempt::Open();
    ASSERT_TRUE(attempt);
    EXPECT_FALSE(attempt->StartConnect(address, 80)) << address;
  }
  std::optional<TcpConnectAttempt> attempt = TcpConnectAttempt::Open();
  ASSERT_TRUE(attempt);
  EXPECT_FALSE(attempt->StartConnect(std::string_view("127.0.0.1\0", 10), 80));
}

TEST_F(TcpConnectTest, ABoundConnectLeavesThroughItsInterfaceWhateverTheRoutesSay) {
  // Packets IPv6 sends by itself on a new interface could otherwise be the first ones read below.
  ASSERT_TRUE(testing::TurnOffIpv6ForNewInterfaces());
  testing::TestTunDevice bound("mvbound0");
  testing::TestTunDevice routed("mvrouted0");
  ASSERT_TRUE(bound.created() && routed.created());
  ASSERT_TRUE(bound.Raise("10.9.3.1/30"));
  ASSERT_TRUE(routed.Raise("10.9.4.1/30"));
  ASSERT_TRUE(testing::RunIp({"route", "add", "198.51.100.0/24", "dev", "mvrouted0"}));

  std::optional<TcpConnectAttempt> attempt = TcpConnectAttempt::Open();
  ASSERT_TRUE(attempt);
  EXPECT_TRUE(attempt->BindToInterface(bound.index()));
  ASSERT_TRUE(attempt->StartConnect("198.51.100.9", 443));

  // Nobody answers on either device, so the connect stays pending.
  pollfd readable{bound.fd(), POLLIN, 0};
  ASSERT_EQ(poll(&readable, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())), 1);
  std::array<std::uint8_t, 2048> packet{};
  // At least 20 bytes of IP header and 20 of TCP header.
  ASSERT_GE(read(bound.fd(), packet.data(), packet.size()), static_cast<ssize_t>(sizeof(iphdr) + sizeof(tcphdr)));
  iphdr ip{};
  std::memcpy(&ip, packet.data(), sizeof ip);
  tcphdr tcp{};
  // ihl counts 32-bit words: 5, a header without options, puts the TCP header at byte 20.
  std::memcpy(&tcp, packet.data() + ip.ihl * 4, sizeof tcp);
  char destination[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &ip.daddr, destination, sizeof destination);
  EXPECT_STREQ(destination, "198.51.100.9");
  EXPECT_EQ(ip.protocol, IPPROTO_TCP);
  EXPECT_TRUE(tcp.syn);
  EXPECT_EQ(ntohs(tcp.dest), 443);
  // The SYN has no answer, so the wait runs out, and a timeout counts as not connected.
  EXPECT_FALSE(attempt->WaitConnected(10ms));
}

TEST_F(TcpConnectTest, BindingToNoInterfaceIsRefused) {
  std::optional<TcpConnectAttempt> attempt = TcpConnectAttempt::Open();
  ASSERT_TRUE(attempt);
  EXPECT_FALSE(attempt->BindToInterface(0));
  // Shows that binding works here at all, so the refusal above is due to the index 0.
  EXPECT_TRUE(attempt->BindToInterface(if_nametoindex("lo")));
}

TEST_F(TcpConnectTest, AMovedAttemptKeepsItsSocket) {
  LoopbackPort listening(true);
  std::optional<TcpConnectAttempt> opened = TcpConnectAttempt::Open();
  ASSERT_TRUE(opened);
  TcpConnectAttempt moved = std::move(*opened);
  // Destroys the attempt that was moved from. Had it kept the descriptor, it would close it here
  // and the connect below would fail.
  opened.reset();
  ASSERT_TRUE(moved.StartConnect("127.0.0.1", listening.port()));
  EXPECT_TRUE(moved.WaitConnected(kPatience));
}

}  // namespace
}  // namespace morvane::host::platform
