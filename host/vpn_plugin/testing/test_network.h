#pragma once

#include <memory>
#include <string>

#include "testbed/tunnel_core/testing/network_namespace.h"

namespace morvane::host::testing {

// True when the calling thread is in the network namespace `name` that the
// test made, which is neither the one this program started in (taken before
// any test moved a thread) nor, where the system lets us look, the machine's
// own.
bool InTestNamespace(const std::string& name);

// A network namespace of the test's own for the calling thread and all it
// starts from now on (threads, the backend, the core): loopback up, and IPv6
// kept off the adapters made in it, so the tunnel's counters move with the
// test's traffic alone. Enter it before anything that should live in it
// starts; the thread returns to its own namespace when this goes.
class TestNetwork {
 public:
  // None, with `whyNot`, where the machine allows no such namespace; none,
  // with a failure of the test, where the one made cannot be set up.
  static std::unique_ptr<TestNetwork> Enter(std::string& whyNot);

  TestNetwork(const TestNetwork&) = delete;
  TestNetwork& operator=(const TestNetwork&) = delete;

  const std::string& name() const { return namespace_->name(); }
  bool HoldsCallingThread() const { return InTestNamespace(name()); }

 private:
  explicit TestNetwork(std::unique_ptr<nimbrel::testing::NetworkNamespace> entered) : namespace_(std::move(entered)) {}

  std::unique_ptr<nimbrel::testing::NetworkNamespace> namespace_;
};

}  // namespace morvane::host::testing
