#pragma once

#include <signal.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "host/platform/testing/scratch_folder.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"
#include "testbed/tunnel_core/testing/core_child.h"
#include "testbed/tunnel_core/testing/sample_config.h"

namespace morvane::host::testing {

// The stand-in core, run by the test in the calling thread's network
// namespace with its sample configuration (adapter "MorvaneVPN" at
// 172.19.34.1/30). Needs MORVANE_NIMBREL_PATH.
class RunningCore {
 public:
  static constexpr char kAdapter[] = "MorvaneVPN";
  static constexpr char kLocal[] = "172.19.34.1";
  static constexpr char kPeer[] = "172.19.34.2";

  explicit RunningCore(const std::map<std::string, std::string>& environment = {}) {
    const auto configuration = folder_ / "core.json";
    std::ofstream(configuration) << nimbrel::testing::SampleCoreConfig().dump();
    core_ = std::make_unique<nimbrel::testing::CoreChild>(MORVANE_NIMBREL_PATH, configuration, environment);
  }

  // Waits for the core to report its adapter up.
  bool WaitUntilUp(std::chrono::milliseconds timeout) { return core_->WaitForOutput("adapter " + std::string(kAdapter) + " up", timeout); }

  // Ends the core the way the host does and waits for its adapter to go.
  bool Stop(std::chrono::milliseconds timeout) {
    core_->Signal(SIGTERM);
    return core_->WaitForExit(timeout).has_value() && nimbrel::testing::WaitForAdapterGone(kAdapter, timeout);
  }

 private:
  ScratchFolder folder_;
  std::unique_ptr<nimbrel::testing::CoreChild> core_;
};

}  // namespace morvane::host::testing
