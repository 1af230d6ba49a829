#include "host/platform/windows/winsock.h"

#include <winsock2.h>

namespace morvane::host::platform {

bool WinsockReady() {
  // Kept for the process's life: sockets may be in use until it ends.
  static const bool ready = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return ready;
}

}  // namespace morvane::host::platform
