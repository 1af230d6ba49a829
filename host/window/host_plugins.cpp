/*
 * Lists the toolkit's plug-ins and hands registrars to those that have a registering function.
 */
#include "host/window/host_plugins.h"

namespace morvane::host {

std::vector<PluginRegistration> ToolkitPlugins() {
  return {
      {"ConnectivityPlugin", {}},        {"PushCrashCorePlugin", {}}, {"SecureStoragePlugin", {}},
      {"LocalAuthenticationPlugin", {}}, {"UrlLauncherPlugin", {}},
  };
}

void RegisterPlugins(toolkit::Engine& engine, const std::vector<PluginRegistration>& plugins) {
  for (const PluginRegistration& plugin : plugins) {
    // A plug-in with an empty function is skipped without asking the engine for a registrar.
    if (plugin.registerWith) plugin.registerWith(engine.GetRegistrarForPlugin(plugin.name));
  }
}

}  // namespace morvane::host
