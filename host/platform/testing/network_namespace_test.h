#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/platform/testing/ip_command.h"
#include "testbed/tunnel_core/testing/network_namespace.h"

namespace morvane::host::testing {

// A test that runs in a network namespace of its own with its loopback up,
// so nothing it does to interfaces and routes reaches the machine's network.
// Skipped, with the reason, where the machine allows no such namespace.
class NetworkNamespaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string whyNot;
    namespace_ = nimbrel::testing::NetworkNamespace::Enter(whyNot);
    if (!namespace_) GTEST_SKIP() << whyNot;
    ASSERT_TRUE(RunIp({"link", "set", "lo", "up"}));
  }

 private:
  std::unique_ptr<nimbrel::testing::NetworkNamespace> namespace_;
};

}  // namespace morvane::host::testing
