/*
 * Tries TcpConnectAttempt against real sockets on the loopback address. Listener provides a port
 * that accepts connections, or, once closed, a port number that refuses them. The cases cover a
 * bound connect, a refused one, text that is no IPv4 address, and a move between objects.
 */
#include "host/platform/tcp_connect.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include "host/platform/network.h"
#include "host/platform/windows/winsock.h"

namespace morvane::host::platform {
namespace {

using namespace std::chrono_literals;

// A listening socket on a loopback port of its own.
class Listener {
 public:
  // The port in address stays 0, so the system picks a free one and getsockname reads it back.
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow.
  Listener() {
    EXPECT_TRUE(WinsockReady());
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(socket_, 4), 0);
    EXPECT_EQ(getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size), 0);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { Close(); }
  // The destructor calls this again after an explicit close, so the socket is marked as gone.
  void Close() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    socket_ = INVALID_SOCKET;
  }
  std::uint16_t port() const { return port_; }

 private:
  SOCKET socket_ = INVALID_SOCKET;
  std::uint16_t port_ = 0;
};

TEST(WindowsTcpConnectTest, AConnectBoundToTheLoopbackInterfaceReachesALocalListener) {
  // Nothing calls accept: the system completes the handshake for a listening socket by itself.
  const Listener listener;
  std::optional<std::uint32_t> loopback;
  for (const Adapter& adapter : SystemNetwork().Adapters()) {
    if (adapter.type == kInterfaceTypeLoopback) loopback = adapter.index;
  }
  ASSERT_TRUE(loopback);
  std::optional<TcpConnectAttempt> attempt = TcpConnectAttempt::Open();
  ASSERT_TRUE(attempt);
  EXPECT_TRUE(attempt->BindToInterface(*loopback));
  ASSERT_TRUE(attempt->StartConnect("127.0.0.1", listener.port()));
  EXPECT_TRUE(attempt->WaitConnected(60s));
}

TEST(WindowsTcpConnectTest, AClosedPortIsNoConnection) {
  Listener listener;
  const std::uint16_t port = listener.port();
  listener.Close();
  std::optional<TcpConnectAttempt> attempt = TcpConnectAttempt::Open();
  ASSERT_TRUE(attempt);
  // Starting still succeeds, as the refusal only shows in the wait.
  ASSERT_TRUE(attempt->StartConnect("127.0.0.1", port));
  EXPECT_FALSE(attempt->WaitConnected(60s));
}

TEST(WindowsTcpConnectTest, OnlyDottedAddressesAreTried) {
  std::optional<TcpConnectAttempt> attempt = TcpConnectAttempt::Open();
  ASSERT_TRUE(attempt);
  // One attempt serves all the texts, because each is rejected before the socket is used.
  for (const char* text : {"localhost", "", "1.2.3", "1.2.3.4.5", "::1"}) EXPECT_FALSE(attempt->StartConnect(text, 80));
}

TEST(WindowsTcpConnectTest, AMovedAttemptKeepsTheSocket) {
  const Listener listener;
  std::optional<TcpConnectAttempt> first = TcpConnectAttempt::Open();
  ASSERT_TRUE(first);
  TcpConnectAttempt second = std::move(*first);
  // Destroying the moved-from attempt must not close the socket that second now owns.
  first.reset();
  ASSERT_TRUE(second.StartConnect("127.0.0.1", listener.port()));
  EXPECT_TRUE(second.WaitConnected(60s));
}

}  // namespace
}  // namespace morvane::host::platform
