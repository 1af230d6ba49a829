/*
 * Makes one IPv4 TCP connection attempt without blocking. The order is Open, BindToInterface if
 * wanted, StartConnect, then WaitConnected, which gives the result. The object owns its socket and
 * closes it at the end; a handle of -1 means it has none.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include <utility>

#include "host/platform/tcp_connect.h"
#include "host/platform/windows/winsock.h"

namespace morvane::host::platform {

namespace {

// The IP-level option that sends a socket's unicast traffic through one
// interface; the index goes in network byte order.
constexpr int kUnicastInterfaceOption = 31;

SOCKET SocketOf(std::intptr_t handle) { return static_cast<SOCKET>(handle); }

void CloseIfOpen(std::intptr_t handle) {
  if (handle != -1) closesocket(SocketOf(handle));
}

}  // namespace

std::optional<TcpConnectAttempt> TcpConnectAttempt::Open() {
  if (!WinsockReady()) return std::nullopt;
  // Not inheritable, so child processes cannot keep the connection open.
  const SOCKET socket = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (socket == INVALID_SOCKET) return std::nullopt;
  u_long nonBlocking = 1;
  if (ioctlsocket(socket, FIONBIO, &nonBlocking) != 0) {
    closesocket(socket);
    return std::nullopt;
  }
  return TcpConnectAttempt(static_cast<std::intptr_t>(socket));
}

TcpConnectAttempt::~TcpConnectAttempt() { CloseIfOpen(handle_); }

// The source is left with -1, so only the new owner closes the socket.
TcpConnectAttempt::TcpConnectAttempt(TcpConnectAttempt&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

TcpConnectAttempt& TcpConnectAttempt::operator=(TcpConnectAttempt&& other) noexcept {
  // Moving onto itself would otherwise close the socket it is meant to keep.
  if (this != &other) {
    CloseIfOpen(handle_);
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

bool TcpConnectAttempt::BindToInterface(std::uint32_t interfaceIndex) {
  // Index 5 is stored as the bytes 00 00 00 05.
  const DWORD index = htonl(interfaceIndex);
  return setsockopt(SocketOf(handle_), IPPROTO_IP, kUnicastInterfaceOption, reinterpret_cast<const char*>(&index),
                    sizeof index) == 0;
}

bool TcpConnectAttempt::StartConnect(std::string_view ipv4Address, std::uint16_t port) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  // inet_pton needs a closing NUL, hence the copy. It accepts four-part dotted text only and looks
  // up no names.
  if (inet_pton(AF_INET, std::string(ipv4Address).c_str(), &peer.sin_addr) != 1) return false;
  // On a non-blocking socket WSAEWOULDBLOCK means that the connect is under way, not that it
  // failed.
  return connect(SocketOf(handle_), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0 ||
         WSAGetLastError() == WSAEWOULDBLOCK;
}

bool TcpConnectAttempt::WaitConnected(std::chrono::milliseconds timeout) {
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(SocketOf(handle_), &writable);
  // A refused connect shows in the exception set, not the writable one.
  fd_set failed;
  FD_ZERO(&failed);
  FD_SET(SocketOf(handle_), &failed);
  // 1500 ms becomes 1 second and 500000 microseconds.
  timeval wait{static_cast<long>(timeout.count() / 1000), static_cast<long>(timeout.count() % 1000 * 1000)};
  // Windows ignores the first argument. A result of 0 is a timeout and a negative one an error.
  if (select(0, nullptr, &writable, &failed, &wait) <= 0 || !FD_ISSET(SocketOf(handle_), &writable)) return false;
  int error = 0;
  int size = sizeof error;
  // Writable alone is not taken as success; the socket's own error must be 0 too.
  return getsockopt(SocketOf(handle_), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0 && error == 0;
}

}  // namespace morvane::host::platform
