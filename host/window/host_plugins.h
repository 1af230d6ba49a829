#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/engine/engine.h"
#include "toolkit/engine/plugin_registrar.h"

namespace morvane::host {

inline constexpr const char* kVpnPluginName = "VpnPlugin";

using RegisterPluginFunction = std::function<void(toolkit::PluginRegistrar& registrar)>;

struct PluginRegistration {
  std::string name;
  // Empty while the plug-in has no host side on this platform.
  RegisterPluginFunction registerWith;
};

// The native plug-ins the window registers with the engine.
struct HostPlugins {
  std::vector<PluginRegistration> toolkitPlugins;
  // Gets the registrar for kVpnPluginName, after the toolkit's plug-ins.
  RegisterPluginFunction registerVpnPlugin;
};

// The toolkit's plug-ins in their registration order.
std::vector<PluginRegistration> ToolkitPlugins();

// Each plug-in in order, with the registrar the engine keeps for its name.
void RegisterPlugins(toolkit::Engine& engine, const std::vector<PluginRegistration>& plugins);

}  // namespace morvane::host
