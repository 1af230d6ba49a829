#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "host/platform/elevation.h"
#include "host/vpn_plugin/tests/test_network.h"

namespace morvane::host::testing {

// The system's elevation (as root the program runs directly, in the calling
// thread's network namespace), for starts from inside the test's namespace
// only: a start from anywhere else starts nothing and is counted, so no core
// and no firewall rule ever reaches the machine's own network.
class TestNetworkElevation final : public platform::Elevation {
 public:
  explicit TestNetworkElevation(const TestNetwork& network) : network_(network) {}

  platform::ElevatedStart Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override {
    if (!network_.HoldsCallingThread()) {
      ++refused_;
      return {};
    }
    return platform::SystemElevation().Start(program, arguments);
  }

  // Starts asked for outside the test's namespace.
  int refused() const { return refused_; }

 private:
  const TestNetwork& network_;
  std::atomic<int> refused_{0};
};

}  // namespace morvane::host::testing
