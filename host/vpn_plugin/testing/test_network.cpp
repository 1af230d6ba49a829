/*
 * Moves the calling thread into a fresh network namespace and proves the move by comparing
 * namespace identities before setting anything up there.
 */
#include "host/vpn_plugin/testing/test_network.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "host/platform/testing/ip_command.h"
#include "host/platform/testing/quiet_ipv6.h"

namespace morvane::host::testing {

namespace {

// Device and inode together identify a namespace: two paths that lead to the same one give equal
// pairs.
std::optional<std::pair<dev_t, ino_t>> NamespaceAt(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::pair(info.st_dev, info.st_ino);
}

// Taken at static initialisation, before any test has moved the main thread.
const std::optional<std::pair<dev_t, ino_t>> kStartNamespace = NamespaceAt("/proc/self/ns/net");

}  // namespace

bool InTestNamespace(const std::string& name) {
  // Namespaces belong to threads, and /proc/self would show the main thread's instead.
  const auto current = NamespaceAt("/proc/thread-self/ns/net");
  const auto machine = NamespaceAt("/proc/1/ns/net");
  // Two missing values would compare equal, so the first two must be present. `machine` may be
  // missing; the last comparison then holds.
  return current && kStartNamespace && current == NamespaceAt("/run/netns/" + name) && current != kStartNamespace &&
         current != machine;
}

std::unique_ptr<TestNetwork> TestNetwork::Enter(std::string& whyNot) {
  auto entered = nimbrel::testing::NetworkNamespace::Enter(whyNot);
  if (!entered) return nullptr;
  std::unique_ptr<TestNetwork> network(new TestNetwork(std::move(entered)));
  // Made, it has to work: what goes wrong from here on fails the test.
  if (!network->HoldsCallingThread()) {
    whyNot = "the test's network namespace is not the calling thread's";
  } else if (!RunIp({"link", "set", "lo", "up"}) || !TurnOffIpv6ForNewInterfaces()) {
    whyNot = "cannot set up the loopback and IPv6 in the test's network namespace";
  } else {
    return network;
  }
  ADD_FAILURE() << whyNot;
  // Returning destroys `network`, and with it the namespace object it holds.
  return nullptr;
}

}  // namespace morvane::host::testing
