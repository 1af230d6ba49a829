/*
 * Puts the calling thread into a network namespace made for the test and tells namespaces apart by
 * the inode numbers behind their paths. Enter notes the starting namespace before the move,
 * because the thread's own entry shows the new one afterwards, and HoldsCallingThread later
 * compares against that number.
 */
#include "host/vpn_plugin/tests/test_network.h"

#include <sys/stat.h>

#include <optional>

#include "host/platform/testing/ip_command.h"
#include "host/platform/testing/quiet_ipv6.h"

namespace morvane::host::testing {

namespace {

std::optional<unsigned long> NamespaceAt(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<unsigned long>(info.st_ino);
}

}  // namespace

std::unique_ptr<TestNetwork> TestNetwork::Enter(std::string& whyNot) {
  const std::optional<unsigned long> start = NamespaceAt("/proc/thread-self/ns/net");
  if (!start) {
    whyNot = "cannot tell this thread's network namespace";
    return nullptr;
  }
  auto entered = nimbrel::testing::NetworkNamespace::Enter(whyNot);
  if (!entered) return nullptr;
  std::unique_ptr<TestNetwork> network(new TestNetwork(std::move(entered), *start));
  if (!network->HoldsCallingThread()) {
    whyNot = "the test's network namespace is not the calling thread's";
    return nullptr;
  }
  // Comes after the check above, since both settings act on whichever namespace the thread is in.
  if (!RunIp({"link", "set", "lo", "up"}) || !TurnOffIpv6ForNewInterfaces()) {
    whyNot = "cannot set up the loopback and IPv6 in the test's network namespace";
    return nullptr;
  }
  return network;
}

bool TestNetwork::HoldsCallingThread() const {
  const std::optional<unsigned long> current = NamespaceAt("/proc/thread-self/ns/net");
  const std::optional<unsigned long> machine = NamespaceAt("/proc/1/ns/net");
  // An empty optional never equals a filled one, so a missing entry for the name gives false.
  return current && current == NamespaceAt("/run/netns/" + name()) && *current != startNamespace_ &&
         current != machine;
}

}  // namespace morvane::host::testing
