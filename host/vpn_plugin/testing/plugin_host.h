#pragma once

#include <memory>
#include <vector>

#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/engine/plugin_registrar.h"

namespace morvane::host::testing {

// The engine's arrangement around host plug-ins, without the engine: a
// platform thread, a messenger whose host side delivers there and whose app
// side delivers on `appRunner`, and a registrar that keeps the plug-ins.
// Shut down as the engine does: stop the messenger, then the platform
// thread, then destroy the plug-ins, last registered first.
class PluginHost final : public toolkit::PluginRegistrar {
 public:
  explicit PluginHost(toolkit::TaskRunner& appRunner) : hub_(platformThread_, appRunner) {}
  ~PluginHost() override { ShutDown(); }
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  toolkit::BinaryMessenger& Messenger() override { return hub_.HostSide(); }
  toolkit::TaskRunner& PlatformTaskRunner() override { return platformThread_; }
  void AddPlugin(std::unique_ptr<toolkit::Plugin> plugin) override { plugins_.push_back(std::move(plugin)); }

  toolkit::BinaryMessenger& AppMessenger() { return hub_.AppSide(); }
  toolkit::PlatformThread& PlatformThread() { return platformThread_; }
  bool HasPlugins() const { return !plugins_.empty(); }

  // Idempotent.
  void ShutDown() {
    hub_.Stop();
    platformThread_.Stop();
    while (!plugins_.empty()) plugins_.pop_back();
  }

 private:
  toolkit::PlatformThread platformThread_;
  toolkit::MessengerHub hub_;
  std::vector<std::unique_ptr<toolkit::Plugin>> plugins_;
};

}  // namespace morvane::host::testing
