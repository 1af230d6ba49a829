#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/vpn_plugin/testing/namespace_elevation.h"
#include "host/vpn_plugin/testing/patient_waits.h"
#include "host/vpn_plugin/testing/test_network.h"
#include "host/vpn_plugin/tests/app_and_host.h"
#include "host/vpn_plugin/tests/scratch_home.h"

namespace morvane::host::testing {

// The app and the host in one process, made inside a network namespace and a
// home of the test's own, with the stand-in core. As root only: the test is
// skipped otherwise, so a fixture that sets up more first checks IsSkipped().
class WorldInNamespaceTest : public ::testing::Test {
 protected:
  static inline const std::filesystem::path kCore = MORVANE_NIMBREL_PATH;

  void SetUp() override {
    std::string whyNot;
    network_ = TestNetwork::Enter(whyNot);
    if (!network_) GTEST_SKIP() << whyNot;
    home_ = std::make_unique<ScratchHome>();
    elevation_ = std::make_unique<NamespaceElevation>(network_->name());
    world_ = std::make_unique<AppAndHost>(VpnPluginParts{.corePath = kCore,
                                                         .elevation = elevation_.get(),
                                                         .network = nullptr,
                                                         .tunDriver = {},
                                                         .coreWaits = kPatientCoreWaits,
                                                         .adapterTimeout = kPatientAdapterTimeout});
  }

  std::unique_ptr<TestNetwork> network_;
  std::unique_ptr<ScratchHome> home_;
  std::unique_ptr<NamespaceElevation> elevation_;
  std::unique_ptr<AppAndHost> world_;
};

}  // namespace morvane::host::testing
