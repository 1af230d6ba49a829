#pragma once

#include <array>

// Methods of the method channel, their argument keys and the keys of the
// entries that getInstalledApps answers. Names match exactly
// (case-sensitive); an unknown name gets the not-implemented reply. A
// method's arguments, where it has any, are a map with string keys, and a
// value of the wrong type counts as absent.
namespace contract::method {

// bool: whether the tunnel driver is present.
inline constexpr const char* kPrepare = "prepare";
// Arguments arg::kConfig (text, required) and arg::kServerName (text,
// optional); null once the tunnel is up, else a channel error (vpn_errors.h).
inline constexpr const char* kConnect = "connect";
// As kConnect, replacing the running tunnel.
inline constexpr const char* kSwitchServer = "switchServer";
// null, after the status events "disconnecting" and "idle".
inline constexpr const char* kDisconnect = "disconnect";
// bool: the tunnel core runs and its adapter is up.
inline constexpr const char* kIsRunning = "isRunning";
// Argument arg::kEnabled (bool); null.
inline constexpr const char* kSetKillSwitch = "setKillSwitch";
// Argument arg::kApps (list of executable paths; non-text items do not
// count); null.
inline constexpr const char* kSetSplitTunneling = "setSplitTunneling";
// Arguments arg::kBoot and arg::kNetworkChange (bools); null.
inline constexpr const char* kSetAutoConnect = "setAutoConnect";
// true, always.
inline constexpr const char* kIsIgnoringBatteryOptimizations = "isIgnoringBatteryOptimizations";
// null.
inline constexpr const char* kRequestDisableBatteryOptimization = "requestDisableBatteryOptimization";
// null.
inline constexpr const char* kOpenVpnSettings = "openVpnSettings";
// List of maps with the installed_app keys.
inline constexpr const char* kGetInstalledApps = "getInstalledApps";
// Text, or null.
inline constexpr const char* kGetDeviceId = "getDeviceId";

// Every method, in the order of the host's dispatch.
inline constexpr std::array kAll{
    kPrepare,
    kConnect,
    kSwitchServer,
    kDisconnect,
    kIsRunning,
    kSetKillSwitch,
    kSetSplitTunneling,
    kSetAutoConnect,
    kIsIgnoringBatteryOptimizations,
    kRequestDisableBatteryOptimization,
    kOpenVpnSettings,
    kGetInstalledApps,
    kGetDeviceId,
};

}  // namespace contract::method

namespace contract::arg {

// connect, switchServer: the tunnel configuration document (text).
inline constexpr const char* kConfig = "config";
// connect, switchServer: the server's display name (text).
inline constexpr const char* kServerName = "serverName";
// setKillSwitch (bool).
inline constexpr const char* kEnabled = "enabled";
// setSplitTunneling (list of texts).
inline constexpr const char* kApps = "apps";
// setAutoConnect (bool each).
inline constexpr const char* kBoot = "boot";
inline constexpr const char* kNetworkChange = "networkChange";

}  // namespace contract::arg

namespace contract::installed_app {

// Text: the application's executable path.
inline constexpr const char* kPackageName = "packageName";
// Text.
inline constexpr const char* kLabel = "label";
// Text (base64 of a 32 x 32 PNG), or null when there is no icon.
inline constexpr const char* kIcon = "icon";

}  // namespace contract::installed_app
