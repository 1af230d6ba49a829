#pragma once

#include <QCoroTask>
#include <functional>

namespace morvane {

class VpnPlatformService;

// The auto-connect section's three switches.
struct AutoConnectChoice {
  bool boot = false;
  bool wifi = false;
  bool mobile = false;

  bool operator==(const AutoConnectChoice&) const = default;
};

// The stored switches, each false when absent or of another type. Throws
// PreferencesError when the store cannot be obtained.
QCoro::Task<AutoConnectChoice> readAutoConnectChoice();

// Writes the three switches and auto_connect_network (Wi-Fi or mobile), one
// after another, then tells the host: connect at logon with `boot`, on
// network changes with Wi-Fi or mobile. A host without the VPN plug-in
// changes nothing but the store.
QCoro::Task<> saveAutoConnectSettings(AutoConnectChoice choice, VpnPlatformService& vpn);

// Asks the user to let the app run in the background; true to allow.
using BackgroundPermissionPrompt = std::function<QCoro::Task<bool>()>;

// Unless the host already lets the app run in the background (or has no
// VPN plug-in, or `stillShown` says the asking view is gone), asks the user
// and, when allowed, asks the host to stop pausing it.
QCoro::Task<> ensureBatteryOptimizationOff(VpnPlatformService& vpn, BackgroundPermissionPrompt ask,
                                           std::function<bool()> stillShown);

}  // namespace morvane
