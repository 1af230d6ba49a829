#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace morvane::host::platform {

// One non-blocking IPv4 TCP connect, optionally made to leave through one
// interface whatever the routes say. The socket closes with the object.
class TcpConnectAttempt {
 public:
  // None when the system gives no socket.
  static std::optional<TcpConnectAttempt> Open();

  ~TcpConnectAttempt();
  TcpConnectAttempt(TcpConnectAttempt&& other) noexcept;
  TcpConnectAttempt& operator=(TcpConnectAttempt&& other) noexcept;
  TcpConnectAttempt(const TcpConnectAttempt&) = delete;
  TcpConnectAttempt& operator=(const TcpConnectAttempt&) = delete;

  // Linux: SO_BINDTODEVICE (Windows: IP_UNICAST_IF). False when refused.
  bool BindToInterface(std::uint32_t interfaceIndex);
  // Starts the connect; false when it failed at once (an address that is not
  // dotted IPv4 among the causes).
  bool StartConnect(std::string_view ipv4Address, std::uint16_t port);
  // Waits at most `timeout` for the started connect; true once it succeeded.
  bool WaitConnected(std::chrono::milliseconds timeout);

 private:
  explicit TcpConnectAttempt(std::intptr_t handle) : handle_(handle) {}
  // The platform's socket; -1 once moved from.
  std::intptr_t handle_;
};

}  // namespace morvane::host::platform
