#pragma once

#include <memory>
#include <string>

#include "testbed/tunnel_core/testing/network_namespace.h"

namespace morvane::host::testing {

// A network namespace of the test's own for the calling thread and all it
// starts from now on (threads, the backend, the core): loopback up, and IPv6
// kept off the adapters made in it, so the tunnel's counters move with the
// test's traffic alone. Enter it before anything that should live in it
// starts; the thread returns to its own namespace when this goes.
class TestNetwork {
 public:
  // None, with `whyNot`, where the machine allows no such namespace.
  static std::unique_ptr<TestNetwork> Enter(std::string& whyNot);

  TestNetwork(const TestNetwork&) = delete;
  TestNetwork& operator=(const TestNetwork&) = delete;

  const std::string& name() const { return namespace_->name(); }
  // The calling thread is in this namespace, which is neither the one the
  // test started in nor the machine's own.
  bool HoldsCallingThread() const;

 private:
  TestNetwork(std::unique_ptr<nimbrel::testing::NetworkNamespace> entered, unsigned long startNamespace)
      : namespace_(std::move(entered)), startNamespace_(startNamespace) {}

  std::unique_ptr<nimbrel::testing::NetworkNamespace> namespace_;
  unsigned long startNamespace_;
};

}  // namespace morvane::host::testing
