/*
 * Reads the state of network adapters from the kernel for tests. Flags, address and netmask come
 * from interface ioctls through Ask, and byte counters from the text table in /proc. The two
 * waiting functions poll these queries until the state is reached or time runs out.
 */
#include "testbed/tunnel_core/testing/adapter_probe.h"

#include <net/if.h>
#include <arpa/inet.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace nimbrel::testing {

namespace {

// One interface request; false when the adapter does not answer it.
bool Ask(const std::string& name, unsigned long what, ifreq& request) {
  // The socket carries no traffic; it only gives the ioctl a way into the namespace the calling
  // thread is in.
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  request = {};
  // The request was just zeroed, so copying at most IFNAMSIZ - 1 characters leaves a terminator.
  // Longer names are cut.
  std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
  const bool answered = ioctl(fd, what, &request) == 0;
  close(fd);
  return answered;
}

std::string Ipv4Text(const sockaddr& address) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
  return text;
}

// Tests the condition before the deadline, so it is checked at least once even with a zero
// timeout.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

bool AdapterExists(const std::string& name) {
  ifreq request{};
  // The flags themselves are ignored; that the kernel answers for this name is the proof.
  return Ask(name, SIOCGIFFLAGS, request);
}

bool AdapterIsUp(const std::string& name) {
  ifreq request{};
  return Ask(name, SIOCGIFFLAGS, request) && (request.ifr_flags & IFF_UP) != 0;
}

std::optional<std::string> AdapterAddress(const std::string& name) {
  ifreq address{};
  ifreq mask{};
  if (!Ask(name, SIOCGIFADDR, address) || !Ask(name, SIOCGIFNETMASK, mask)) return std::nullopt;
  const auto bits = reinterpret_cast<const sockaddr_in&>(mask.ifr_netmask).sin_addr.s_addr;
  return Ipv4Text(address.ifr_addr) + "/" + std::to_string(std::popcount(bits));
}

std::optional<AdapterCounters> ReadAdapterCounters(const std::string& name) {
  // The thread's own view: /proc/self/net would show the main thread's.
  std::ifstream table("/proc/thread-self/net/dev");
  std::string line;
  while (std::getline(table, line)) {
    const std::size_t colon = line.find(':');
    // The table's heading lines have no colon.
    if (colon == std::string::npos) continue;
    // Names are padded with spaces on the left; reading through a stream drops them.
    std::istringstream label(line.substr(0, colon));
    std::string found;
    label >> found;
    if (found != name) continue;
    std::istringstream fields(line.substr(colon + 1));
    AdapterCounters counters;
    std::uint64_t skipped = 0;
    fields >> counters.receivedBytes;
    // Each row has eight receive columns before the transmit ones. Bytes come first in both
    // groups, so seven are skipped.
    for (int i = 0; i < 7; ++i) fields >> skipped;
    fields >> counters.sentBytes;
    if (!fields) return std::nullopt;
    return counters;
  }
  return std::nullopt;
}

bool WaitForAdapterUp(const std::string& name, std::chrono::milliseconds timeout) {
  return WaitFor([&] { return AdapterIsUp(name); }, timeout);
}

bool WaitForAdapterGone(const std::string& name, std::chrono::milliseconds timeout) {
  return WaitFor([&] { return !AdapterExists(name); }, timeout);
}

}  // namespace nimbrel::testing
