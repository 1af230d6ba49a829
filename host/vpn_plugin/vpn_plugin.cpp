/*
 * Carries out the app's VPN calls. HandleMethodCall sends each call to its handler; the setting
 * handlers only store values, which the next sequence picks up. Connects and disconnects run under
 * sequenceMutex_, whether they come from a call, the task posted at start, the network watcher or
 * the core watch. ConnectTunnel settles address, rules, core and adapter in that order, then
 * starts probe, statistics and watch; the ways down stop these before the core. The settings, sink
 * and server name locks may be taken inside the sequence lock, but none is held while waiting for
 * it.
 */
#include "host/vpn_plugin/vpn_plugin.h"

#include <exception>

#include "contract/vpn_channels.h"
#include "contract/vpn_errors.h"
#include "contract/vpn_methods.h"
#include "contract/vpn_stats_events.h"
#include "contract/vpn_status_events.h"
#include "host/platform/autostart.h"
#include "host/platform/power.h"
#include "host/platform/process.h"
#include "host/platform/shell.h"
#include "host/platform/tun_driver.h"
#include "host/vpn_plugin/app_data_folder.h"
#include "host/vpn_plugin/config_rewrite/proxy_outbound.h"
#include "host/vpn_plugin/config_rewrite/tunnel_config.h"
#include "host/vpn_plugin/config_rewrite/utf16_to_utf8.h"
#include "host/vpn_plugin/device_id.h"
#include "host/vpn_plugin/last_config.h"
#include "host/vpn_plugin/method_arguments.h"
#include "host/vpn_plugin/network_routes.h"
#include "host/vpn_plugin/wintun_present.h"
#include "host/window/command_line.h"
#include "host/window/tray_status.h"

namespace morvane::host {

namespace {

using contract::error::ConnectFailure;
using toolkit::EncodableMap;
using toolkit::EncodableValue;

// Writing and removing must use the same name: an entry made under another one would stay behind.
constexpr char kAutostartName[] = "MorvaneVPN";

// Core and firewall both get their elevation from here, so one set in the parts serves the two
// alike.
platform::Elevation& ElevationOf(const VpnPluginParts& parts) {
  return parts.elevation != nullptr ? *parts.elevation : platform::SystemElevation();
}

void SetAutostart(bool enable) {
  if (!enable) {
    platform::RemoveAutostartEntry(kAutostartName);
    return;
  }
  // If the program's own path cannot be found, nothing is written and an entry from before stays
  // as it is.
  if (const std::optional<std::filesystem::path> program = platform::ExecutablePath()) {
    platform::WriteAutostartEntry(kAutostartName, *program, {"--autoconnect"});
  }
}

// Call it only for a launch that did not start: the default branch takes LaunchResult::Failed, but
// would take Started as well.
const ConnectFailure& LaunchFailure(LaunchResult result) {
  switch (result) {
    case LaunchResult::ElevationCancelled:
      return contract::error::kUacCancelled;
    case LaunchResult::ExitedImmediately:
      return contract::error::kExitedImmediately;
    default:
      return contract::error::kLaunchFailed;
  }
}

// Stores the listener's sink on listen and drops it on cancel.
std::unique_ptr<toolkit::StreamHandler> SinkHolder(std::mutex& mutex, std::unique_ptr<toolkit::EventSink>& sink) {
  return std::make_unique<toolkit::StreamHandlerFunctions>(
      [&mutex, &sink](const EncodableValue&, std::unique_ptr<toolkit::EventSink> listener) {
        // SendStatus and SendStats hold the same lock while they use a sink, so it cannot be
        // replaced or dropped under a sender on another thread.
        const std::lock_guard lock(mutex);
        sink = std::move(listener);
        return std::optional<toolkit::MethodError>();
      },
      [&mutex, &sink](const EncodableValue&) {
        const std::lock_guard lock(mutex);
        sink.reset();
        return std::optional<toolkit::MethodError>();
      });
}

// An application without an icon gets a null value under the icon key, not an empty text, so the
// key is there for each entry.
EncodableValue InstalledAppsReply(const std::vector<InstalledApp>& apps) {
  namespace key = contract::installed_app;
  toolkit::EncodableList list;
  for (const InstalledApp& app : apps) {
    list.emplace_back(EncodableMap{
        {EncodableValue(key::kPackageName), EncodableValue(app.packageName)},
        {EncodableValue(key::kLabel), EncodableValue(app.label)},
        {EncodableValue(key::kIcon), app.iconPng.empty() ? EncodableValue() : EncodableValue(Base64Encode(app.iconPng))},
    });
  }
  return EncodableValue(std::move(list));
}

}  // namespace

// Members are built in the order the class declares them, not the order written here. The settings
// must come before the firewall and the watcher that take them, and the connection and the probe
// before the statistics thread. Handlers and watcher are set going in the body, once all members
// exist.
VpnPlugin::VpnPlugin(toolkit::PluginRegistrar& registrar, VpnPluginParts parts)
    : registrar_(registrar),
      methodChannel_(registrar.Messenger(), contract::channel::kMethods),
      eventsChannel_(registrar.Messenger(), contract::channel::kStatusEvents),
      statsChannel_(registrar.Messenger(), contract::channel::kStatsEvents),
      network_(parts.network != nullptr ? *parts.network : platform::SystemNetwork()),
      tunDriver_(parts.tunDriver.empty() ? platform::TunDriverPath() : parts.tunDriver),
      adapterTimeout_(parts.adapterTimeout),
      tunnelProcess_(parts.corePath.empty() ? TunnelProcess::CoreNextToProgram() : parts.corePath, ElevationOf(parts),
                     parts.coreWaits),
      firewall_(tunSettings_, ElevationOf(parts), AppDataFolder(), parts.firewallWaits),
      appCache_(std::make_shared<AppCache>([renderIcon = std::move(parts.renderIcon)](std::stop_token stop) {
        return EnumerateStartMenuApps(renderIcon, stop);
      })),
      networkWatcher_(tunSettings_.interfaceName, network_),
      statsThread_(connection_, latencyProbe_,
                   StatsSinks{.sendStats = [this](const StatsEvent& event) { SendStats(event); },
                              .updateTrayStatus =
                                  [this](std::string_view status, std::int64_t downloadRate, std::int64_t uploadRate) {
                                    UpdateTrayStatus(status, downloadRate, uploadRate);
                                  }},
                   network_),
      coreWatch_([this] { return WatchCore(); }) {
  methodChannel_.SetMethodCallHandler(
      [this](const toolkit::MethodCall& call, std::unique_ptr<toolkit::MethodResult> result) {
        HandleMethodCall(call, std::move(result));
      });
  eventsChannel_.SetStreamHandler(SinkHolder(sinkMutex_, eventsSink_));
  statsChannel_.SetStreamHandler(SinkHolder(sinkMutex_, statsSink_));
  networkWatcher_.Start([this] { ReconnectOnNetworkChange(); });
  // On the platform thread, ahead of any call, so the window is not held
  // back; the app does not listen yet, so its events are lost.
  if (autoConnectAtStart) {
    registrar_.PlatformTaskRunner().PostTask([this] {
      const std::lock_guard sequence(sequenceMutex_);
      ConnectWithLastConfig();
    });
  }
}

// Goes down in two steps. The first raises tearingDown_ under the lock, so a network change that
// gets the lock afterwards returns without connecting. Core and routes follow once the watcher has
// stopped, when no reconnect of its own can launch another core.
VpnPlugin::~VpnPlugin() {
  {
    const std::lock_guard sequence(sequenceMutex_);
    tearingDown_ = true;
    coreWatch_.Stop();
    statsThread_.StopStats();
    latencyProbe_.Stop();
  }
  // A reconnect may be running in the watcher's callback: the stop waits
  // for it, so the sequence lock must be free meanwhile.
  networkWatcher_.Stop();
  const std::lock_guard sequence(sequenceMutex_);
  tunnelProcess_.Stop();
  DeleteTunRoutes(connection_.tunLuid, network_);
  // Also the rules of an earlier run, which this one never armed: after
  // quitting, nothing could remove them but a reboot.
  if (KillSwitchEnabled()) {
    firewall_.Disarm();
  } else {
    DisarmLeftoverRules();
  }
}

void VpnPlugin::HandleMethodCall(const toolkit::MethodCall& call, std::unique_ptr<toolkit::MethodResult> result) {
  namespace method = contract::method;
  const std::string& name = call.method;
  try {
    if (name == method::kPrepare) {
      result->Success(Prepare());
    } else if (name == method::kConnect) {
      Connect(call, *result, false);
    } else if (name == method::kSwitchServer) {
      Connect(call, *result, true);
    } else if (name == method::kDisconnect) {
      Disconnect(*result);
    } else if (name == method::kIsRunning) {
      result->Success(IsRunning());
    } else if (name == method::kSetKillSwitch) {
      SetKillSwitch(call.arguments);
      result->Success();
    } else if (name == method::kSetSplitTunneling) {
      SetSplitTunneling(call.arguments);
      result->Success();
    } else if (name == method::kSetAutoConnect) {
      SetAutoConnect(call.arguments);
      result->Success();
    } else if (name == method::kGetInstalledApps) {
      // This hands the reply away and leaves result empty, so the catch below could not answer for
      // this branch. GetInstalledApps therefore catches for itself.
      GetInstalledApps(std::move(result));
    } else if (name == method::kIsIgnoringBatteryOptimizations) {
      result->Success(true);
    } else if (name == method::kRequestDisableBatteryOptimization) {
      platform::OptOutOfPowerThrottling();
      result->Success();
    } else if (name == method::kOpenVpnSettings) {
      platform::OpenNetworkSettings();
      result->Success();
    } else if (name == method::kGetDeviceId) {
      const std::optional<std::string> id = GetDeviceId();
      // A missing id is a successful reply with a null value, not an error.
      result->Success(id ? EncodableValue(*id) : EncodableValue());
    } else {
      result->NotImplemented();
    }
  } catch (const std::exception& error) {
    // Nothing may escape to the channel; the first reply counts, so a call
    // that already had its answer keeps it.
    result->Error("INTERNAL_ERROR", error.what());
  }
}

bool VpnPlugin::Prepare() {
  {
    // Rules in force while no core runs refuse even the backend request
    // that a fresh connect begins with; the connect arms them again.
    const std::lock_guard sequence(sequenceMutex_);
    // A live core keeps its rules. Without one they go even when the kill switch is on, for
    // instance those that EndAfterCoreExit left in force.
    if (!tunnelProcess_.IsAlive()) DisarmLeftoverRules();
  }
  return WintunPresent(tunDriver_);
}

// Bad arguments are refused before anything changes. Otherwise automatic reconnects are allowed
// again even if this connect then fails, so a later network change may try once more.
void VpnPlugin::Connect(const toolkit::MethodCall& call, toolkit::MethodResult& result, bool asSwitch) {
  const std::optional<ConnectArgs> args = ReadConnectArgs(call.arguments);
  if (!args) {
    result.Error(contract::error::kInvalidArgs.code, contract::error::kInvalidArgs.message);
    return;
  }
  {
    const std::lock_guard settings(settingsMutex_);
    automaticReconnects_ = true;
  }
  const std::lock_guard sequence(sequenceMutex_);
  // A switch with no live core is treated as a fresh connect: its uptime starts anew, and rules it
  // armed are taken back if the launch fails.
  const bool switching = asSwitch && tunnelProcess_.IsAlive();
  ConnectTunnel(args->config, args->serverName, switching, &result);
}

void VpnPlugin::Disconnect(toolkit::MethodResult& result) {
  {
    // Cleared before waiting for the sequence lock: a network change that gets that lock first
    // already sees the flag down and does not reconnect.
    const std::lock_guard settings(settingsMutex_);
    automaticReconnects_ = false;
  }
  {
    const std::lock_guard sequence(sequenceMutex_);
    DisconnectTunnel();
  }
  result.Success();
}

// Needs both the process and its adapter, as a core can be alive before its adapter is up. It
// waits for a sequence under way, so it does not answer from the middle of one.
bool VpnPlugin::IsRunning() {
  const std::lock_guard sequence(sequenceMutex_);
  return tunnelProcess_.IsAlive() && IsTunAdapterUp(connection_.tunLuid, network_);
}

void VpnPlugin::SetKillSwitch(const EncodableValue& arguments) {
  const std::optional<bool> enabled = ReadBool(arguments, contract::arg::kEnabled);
  // A missing or unreadable value keeps the setting. A new value is only stored: rules already in
  // force stay until a later connect, disconnect or tear-down looks at it.
  if (!enabled) return;
  const std::lock_guard settings(settingsMutex_);
  killSwitchEnabled_ = *enabled;
}

bool VpnPlugin::KillSwitchEnabled() {
  const std::lock_guard settings(settingsMutex_);
  return killSwitchEnabled_;
}

void VpnPlugin::SetSplitTunneling(const EncodableValue& arguments) {
  // Read before the lock is taken, so the lock covers only the move. The new list replaces the old
  // one whole and takes effect with the next connect.
  std::vector<std::string> apps = ReadTextList(arguments, contract::arg::kApps);
  const std::lock_guard settings(settingsMutex_);
  splitApps_ = std::move(apps);
}

// Unlike the kill switch, a missing value counts as false here: a call without the boot value
// removes the autostart entry.
void VpnPlugin::SetAutoConnect(const EncodableValue& arguments) {
  const bool boot = ReadBool(arguments, contract::arg::kBoot).value_or(false);
  const bool networkChange = ReadBool(arguments, contract::arg::kNetworkChange).value_or(false);
  SetAutostart(boot);
  const std::lock_guard settings(settingsMutex_);
  reconnectOnNetworkChange_ = networkChange;
}

void VpnPlugin::GetInstalledApps(std::unique_ptr<toolkit::MethodResult> result) {
  // Shared because two places may have to answer: the scan's thread, and the catch below if that
  // thread cannot be started.
  const std::shared_ptr<toolkit::MethodResult> reply(std::move(result));
  try {
    appScans_.Start([cache = appCache_, reply](std::stop_token stop) {
      try {
        // Stopped, the plug-in is going: nobody waits for the answer.
        if (const auto apps = cache->Apps(stop)) reply->Success(InstalledAppsReply(*apps));
      } catch (const std::exception& error) {
        reply->Error("INTERNAL_ERROR", error.what());
      }
    });
  } catch (const std::exception& error) {
    // The handler's own catch has no result left to answer with.
    reply->Error("INTERNAL_ERROR", error.what());
  }
}

// Configuration and server address are checked before anything is stopped. The result is null for
// automatic connects, which report through status events alone. Each early return goes through
// fail, so a kConnecting event is followed by kFailed.
void VpnPlugin::ConnectTunnel(const std::string& config, const std::string& serverName, bool switching,
                              toolkit::MethodResult* result) {
  {
    const std::lock_guard lock(serverNameMutex_);
    serverName_ = serverName;
  }
  SendStatus(contract::status::kConnecting);
  const auto fail = [&](const ConnectFailure& failure) {
    if (result != nullptr) result->Error(failure.code, failure.message);
    SendStatus(contract::status::kFailed, failure.reason);
  };

  const std::optional<ServerEndpoint> endpoint = ExtractServerEndpoint(config);
  if (!endpoint) return fail(contract::error::kInvalidConfig);
  const std::optional<ResolvedServer> server = ResolveServer(endpoint->server, tunSettings_.interfaceName, network_);
  if (!server) return fail(contract::error::kDnsFailed);

  // Copied once, so that a setting changed during the connect cannot make the arming and the later
  // disarming disagree.
  bool killSwitchEnabled = false;
  std::vector<std::string> splitApps;
  {
    const std::lock_guard settings(settingsMutex_);
    killSwitchEnabled = killSwitchEnabled_;
    splitApps = splitApps_;
  }
  // One lookup serves the core's configuration, the firewall and the probe. A second lookup could
  // give another address than the one the rules were armed with.
  const std::string coreConfig = BuildTunnelConfig(ReplaceServerAddress(config, server->address), tunSettings_,
                                                   splitApps, Utf16ToUtf8(server->interfaceName));

  // The rules are armed before the old core goes and the new one starts, so there is no moment
  // between the two cores without them. If arming fails, no new core is launched.
  if (killSwitchEnabled) {
    if (!firewall_.Arm(tunnelProcess_.ExePath(), server->address, endpoint->port)) {
      return fail(contract::error::kFirewallFailed);
    }
  } else {
    DisarmLeftoverRules();
  }

  // The running core, if any, goes now (the launch stops it when this is no
  // switch): nothing may read the connection's fields until the new core's
  // are in place, nor take the old core's end for an unasked one.
  coreWatch_.Stop();
  coreConnected_ = false;
  statsThread_.StopStats();
  latencyProbe_.Stop();
  // A switch stops the old core here, so that its routes can go before the new one starts. tunLuid
  // still names the old adapter; it is overwritten only once the new one is found.
  if (switching) {
    tunnelProcess_.Stop();
    DeleteTunRoutes(connection_.tunLuid, network_);
  }

  const LaunchResult launched = tunnelProcess_.Launch(coreConfig);
  if (launched != LaunchResult::Started) {
    // A fresh connect takes back the rules it has just armed. After a failed switch they stay in
    // force until a disconnect, a Prepare without a live core or the tear-down removes them.
    if (killSwitchEnabled && !switching) firewall_.Disarm();
    return fail(LaunchFailure(launched));
  }

  // A started core has only outlived its launch check; its adapter may come later. If it does not
  // come in time, the core is stopped again, so that a failed connect leaves none running.
  const std::optional<std::uint64_t> luid = WaitForTunAdapter(tunSettings_.interfaceName, adapterTimeout_, network_);
  if (!luid) {
    tunnelProcess_.Stop();
    if (killSwitchEnabled && !switching) firewall_.Disarm();
    return fail(contract::error::kAdapterTimeout);
  }
  connection_.tunLuid = *luid;
  // Notes where the adapter's counters stand at connect, as the base for this connection's
  // traffic. An unreadable row does not fail the connect.
  if (const std::optional<platform::InterfaceRow> row = network_.ReadInterfaceRow(*luid)) {
    connection_.baseInOctets = row->inOctets;
    connection_.baseOutOctets = row->outOctets;
  }

  // The tunnel runs by now: without a probe or statistics thread it is still
  // connected, only with less to show.
  latencyProbe_.Start(server->address, endpoint->port, server->interfaceIndex);
  // A switch keeps the earlier time: ten minutes on one server and five on the next make one
  // connection of fifteen.
  if (!switching) connection_.connectedAt = std::chrono::steady_clock::now();
  statsThread_.StartStats();
  // Set before the watch starts: WatchCore returns false while this is down, which would end the
  // watching at its first check.
  coreConnected_ = true;
  coreWatch_.Start();

  SendStatus(contract::status::kConnected);
  // Saves the configuration as the app gave it, not the rewritten one, so the next automatic
  // connect looks the server up again and applies the settings of that time.
  SaveLastConfig(config, serverName);
  if (result != nullptr) result->Success();
}

// The watch stops and coreConnected_ falls before the core is stopped, so this end is not taken
// for an unasked one. Statistics and probe stop ahead of the core, and the routes go after it.
void VpnPlugin::DisconnectTunnel() {
  SendStatus(contract::status::kDisconnecting);
  coreWatch_.Stop();
  coreConnected_ = false;
  statsThread_.StopStats();
  latencyProbe_.Stop();
  tunnelProcess_.Stop();
  DeleteTunRoutes(connection_.tunLuid, network_);
  // The setting may have been turned off while the tunnel was up, so rules can be in force in
  // either case. With the setting off, they are looked for first.
  if (KillSwitchEnabled()) {
    firewall_.Disarm();
  } else {
    DisarmLeftoverRules();
  }
  SendStatus(contract::status::kIdle);
}

void VpnPlugin::DisarmLeftoverRules() {
  // Disarming may take an elevated run of the firewall tool, so it is left out when no rules can
  // be in force.
  if (firewall_.RulesMayBeInForce()) firewall_.Disarm();
}

// Does nothing without a saved configuration. Its callers, the task posted at start and the
// watcher's callback, have no catch of their own, so exceptions end here.
void VpnPlugin::ConnectWithLastConfig() {
  // An automatic connect has nobody to report an error to; the next one
  // tries again.
  try {
    const std::optional<LastConfig> last = LoadLastConfig();
    if (last) ConnectTunnel(last->config, last->serverName, false, nullptr);
  } catch (const std::exception&) {
  }
}

// Acts only when no core is alive. Say a connected core dies: the first change ends the connection
// and clears automaticReconnects_, and a second change stops at the settings check until the app
// connects again. What remains to be retried is a connect that failed or was never made.
void VpnPlugin::ReconnectOnNetworkChange() {
  const std::lock_guard sequence(sequenceMutex_);
  if (tearingDown_ || tunnelProcess_.IsAlive()) return;
  // The core's end may change the network before the watch sees it: it is
  // still an unasked end, after which nothing reconnects by itself.
  if (coreConnected_) return EndAfterCoreExit();
  {
    const std::lock_guard settings(settingsMutex_);
    if (!reconnectOnNetworkChange_ || !automaticReconnects_) return;
  }
  ConnectWithLastConfig();
}

// True asks for another check. It only tries the lock, because a sequence stops this watch while
// holding it, and the two could otherwise wait for each other.
bool VpnPlugin::WatchCore() {
  std::unique_lock sequence(sequenceMutex_, std::try_to_lock);
  // A sequence under way settles the core's fate itself.
  if (!sequence.owns_lock()) return true;
  if (tearingDown_ || !coreConnected_) return false;
  if (tunnelProcess_.IsAlive()) return true;
  EndAfterCoreExit();
  return false;
}

// Does not stop coreWatch_, as it may be running on the watch's own thread; with coreConnected_
// down, the watch ends by itself. The firewall is left alone too, so armed rules go on blocking
// after the core is gone.
void VpnPlugin::EndAfterCoreExit() {
  coreConnected_ = false;
  statsThread_.StopStats();
  latencyProbe_.Stop();
  // Takes the core's file away; its adapter went with it.
  tunnelProcess_.Stop();
  DeleteTunRoutes(connection_.tunLuid, network_);
  {
    const std::lock_guard settings(settingsMutex_);
    automaticReconnects_ = false;
  }
  SendStatus(contract::status::kFailed, contract::error::kCoreExited);
}

// The tray is updated even when nobody listens to the events, with both rates at zero. An empty
// reason is sent as a null error.
void VpnPlugin::SendStatus(std::string_view status, std::string_view reason) {
  UpdateTrayStatus(status, 0, 0);
  const EncodableMap event{
      {EncodableValue(contract::status_event::kStatus), EncodableValue(std::string(status))},
      {EncodableValue(contract::status_event::kError),
       reason.empty() ? EncodableValue() : EncodableValue(std::string(reason))},
  };
  const std::lock_guard lock(sinkMutex_);
  if (eventsSink_) eventsSink_->Success(EncodableValue(event));
}

void VpnPlugin::SendStats(const StatsEvent& stats) {
  namespace key = contract::stats;
  // The value types come from the contract, so both ends agree on them. The braces make a
  // narrowing conversion fail to compile instead of cutting a number short.
  const EncodableMap event{
      {EncodableValue(key::kUpload.name), EncodableValue(decltype(key::kUpload)::Value{stats.upload})},
      {EncodableValue(key::kDownload.name), EncodableValue(decltype(key::kDownload)::Value{stats.download})},
      {EncodableValue(key::kLatency.name), EncodableValue(decltype(key::kLatency)::Value{stats.latency})},
      {EncodableValue(key::kUptimeSec.name), EncodableValue(decltype(key::kUptimeSec)::Value{stats.uptimeSec})},
  };
  const std::lock_guard lock(sinkMutex_);
  if (statsSink_) statsSink_->Success(EncodableValue(event));
}

void VpnPlugin::UpdateTrayStatus(std::string_view status, std::int64_t downloadRate, std::int64_t uploadRate) {
  // The host:: is needed: without it the name would find this member, which takes no server name.
  host::UpdateTrayStatus(status, ServerName(), downloadRate, uploadRate);
}

// Returns a copy, so the lock is free again before the tray is updated. The statistics callback
// may read the name while a connect sets a new one.
std::string VpnPlugin::ServerName() {
  const std::lock_guard lock(serverNameMutex_);
  return serverName_;
}

void RegisterVpnPlugin(toolkit::PluginRegistrar& registrar) { RegisterVpnPlugin(registrar, {}); }

void RegisterVpnPlugin(toolkit::PluginRegistrar& registrar, VpnPluginParts parts) {
  // The registrar owns the plug-in from here on, while the plug-in keeps a reference to the
  // registrar.
  registrar.AddPlugin(std::make_unique<VpnPlugin>(registrar, std::move(parts)));
}

}  // namespace morvane::host
