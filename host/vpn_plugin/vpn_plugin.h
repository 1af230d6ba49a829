#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/elevation.h"
#include "host/platform/network.h"
#include "host/vpn_plugin/app_cache.h"
#include "host/vpn_plugin/config_rewrite/tun_settings.h"
#include "host/vpn_plugin/core_tun_settings.h"
#include "host/vpn_plugin/core_watch.h"
#include "host/vpn_plugin/installed_apps.h"
#include "host/vpn_plugin/kill_switch.h"
#include "host/vpn_plugin/latency_probe.h"
#include "host/vpn_plugin/network_routes.h"
#include "host/vpn_plugin/network_watcher.h"
#include "host/vpn_plugin/request_threads.h"
#include "host/vpn_plugin/stats_loop.h"
#include "host/vpn_plugin/tunnel_process.h"
#include "toolkit/channels/event_channel.h"
#include "toolkit/channels/method_channel.h"
#include "toolkit/engine/plugin_registrar.h"

namespace morvane::host {

// What the plug-in runs on. The defaults are the system's own; tests point
// them at a core, a prompt or a driver of their own.
struct VpnPluginParts {
  // The tunnel core; empty for the one next to this program.
  std::filesystem::path corePath;
  // Starts the core and the firewall runs; null for the system's way.
  platform::Elevation* elevation = nullptr;
  platform::Network* network = nullptr;
  // The virtual adapters' driver that `prepare` looks for; empty for the
  // system's own place.
  std::filesystem::path tunDriver;
  // How long the core's launch and stop and the adapter wait take at most.
  CoreWaits coreWaits = {};
  std::chrono::milliseconds adapterTimeout = kTunAdapterTimeout;
  // How long each run of the firewall tool is waited for.
  FirewallRunWaits firewallWaits = {};
  // Draws the installed applications' icons; null leaves them without.
  IconRenderer renderIcon = {};
};

// The host end of the VPN channels: turns the app's configuration into a
// running tunnel, reports its status and traffic, and connects by itself at
// start and after network changes when asked to.
//
// Made on the GUI thread; method calls and stream handlers run on the
// engine's platform thread. Connect, switch, disconnect and the tear-down
// never overlap, whichever thread asks for them.
class VpnPlugin final : public toolkit::Plugin {
 public:
  explicit VpnPlugin(toolkit::PluginRegistrar& registrar, VpnPluginParts parts = {});
  // Stops statistics, probe, watcher and core, deletes the adapter's routes
  // and disarms the kill switch where needed; sends no event.
  ~VpnPlugin() override;
  VpnPlugin(const VpnPlugin&) = delete;
  VpnPlugin& operator=(const VpnPlugin&) = delete;

 private:
  void HandleMethodCall(const toolkit::MethodCall& call, std::unique_ptr<toolkit::MethodResult> result);
  bool Prepare();
  void Connect(const toolkit::MethodCall& call, toolkit::MethodResult& result, bool asSwitch);
  void Disconnect(toolkit::MethodResult& result);
  bool IsRunning();
  void SetKillSwitch(const toolkit::EncodableValue& arguments);
  bool KillSwitchEnabled();
  void SetSplitTunneling(const toolkit::EncodableValue& arguments);
  void SetAutoConnect(const toolkit::EncodableValue& arguments);
  // Answers from a thread of its own, which the plug-in's end stops and
  // waits for: its icons are drawn with the toolkit, which the program ends
  // after the plug-in.
  void GetInstalledApps(std::unique_ptr<toolkit::MethodResult> result);

  // The sequences; the caller holds sequenceMutex_.
  void ConnectTunnel(const std::string& config, const std::string& serverName, bool switching,
                     toolkit::MethodResult* result);
  void DisconnectTunnel();
  // An automatic connect with the last saved configuration; the caller
  // holds sequenceMutex_.
  void ConnectWithLastConfig();
  void ReconnectOnNetworkChange();
  // The core watch's check: false once there is nothing left to watch.
  bool WatchCore();
  // The core of the connected tunnel ended unasked: statistics and probe
  // stop, the app is told, the kill switch's rules stay as the setting says.
  // The caller holds sequenceMutex_.
  void EndAfterCoreExit();
  // Rules that an earlier run left in force while the user has the kill
  // switch off would cut the machine off for good.
  void DisarmLeftoverRules();

  void SendStatus(std::string_view status, std::string_view reason = {});
  void SendStats(const StatsEvent& event);
  void UpdateTrayStatus(std::string_view status, std::int64_t downloadRate, std::int64_t uploadRate);
  std::string ServerName();

  toolkit::PluginRegistrar& registrar_;
  toolkit::MethodChannel methodChannel_;
  toolkit::EventChannel eventsChannel_;
  toolkit::EventChannel statsChannel_;
  // Held while a sink is stored, cleared or used.
  std::mutex sinkMutex_;
  std::unique_ptr<toolkit::EventSink> eventsSink_;
  std::unique_ptr<toolkit::EventSink> statsSink_;

  platform::Network& network_;
  const std::filesystem::path tunDriver_;
  const std::chrono::milliseconds adapterTimeout_;
  const TunSettings tunSettings_ = CoreTunSettings();
  TunnelProcess tunnelProcess_;
  KillSwitch firewall_;

  // What the handlers set and the sequences read.
  std::mutex settingsMutex_;
  bool killSwitchEnabled_ = false;
  std::vector<std::string> splitApps_;
  bool reconnectOnNetworkChange_ = false;
  std::shared_ptr<AppCache> appCache_;
  // Cleared by a disconnect the app asked for and by a core that ended
  // unasked, set again by the app's next connect: an automatic reconnect
  // then would bring up a tunnel that the app neither asked for nor shows.
  bool automaticReconnects_ = true;

  StatsConnection connection_;
  LatencyProbe latencyProbe_;
  NetworkWatcher networkWatcher_;

  std::mutex serverNameMutex_;
  std::string serverName_;

  // Serializes the sequences; tearingDown_ and coreConnected_ are read
  // under it.
  std::mutex sequenceMutex_;
  bool tearingDown_ = false;
  // A connect brought the running core up and nobody has stopped it since.
  bool coreConnected_ = false;
  // Last, so that they stop before what they read goes.
  StatsThread statsThread_;
  CoreWatch coreWatch_;
  RequestThreads appScans_;
};

// Makes the plug-in and hands it to the registrar.
void RegisterVpnPlugin(toolkit::PluginRegistrar& registrar);
void RegisterVpnPlugin(toolkit::PluginRegistrar& registrar, VpnPluginParts parts);

}  // namespace morvane::host
