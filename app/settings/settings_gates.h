#pragma once

#include <functional>
#include <string_view>

namespace morvane {

// Whether a named feature flag is on (isFeatureEnabled in the app).
using FeatureCheck = std::function<bool(std::string_view name)>;

// Which of the settings screen's gated rows exist, read from the flags
// each time the screen builds.
struct SettingsGates {
  bool killSwitch = false;
  bool splitTunneling = false;
  bool autoConnectSection = false;
  // Inside the auto-connect section.
  bool reconnectOnRestart = false;
  bool networkSwitches = false;
  bool alwaysOnVpn = false;

  static SettingsGates read(const FeatureCheck& isEnabled);

  // "Choose Apps to Exclude" needs the flag and split tunnelling switched on.
  bool showsAppChoice(bool splitTunnelingOn) const { return splitTunneling && splitTunnelingOn; }

  bool operator==(const SettingsGates&) const = default;
};

}  // namespace morvane
