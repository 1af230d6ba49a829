/*
 * Turns feature flags into the set of settings rows that may appear.
 */
#include "app/settings/settings_gates.h"

namespace morvane {

SettingsGates SettingsGates::read(const FeatureCheck& isEnabled) {
  const bool onBoot = isEnabled("autoConnectOnBoot");
  const bool onNetworkChange = isEnabled("autoConnectOnNetworkChange");
  const bool smart = isEnabled("smartAutoConnect");
  // Either connection flag opens the section, but smart alone does not: networkSwitches is then
  // true while autoConnectSection stays false. With the network change flag alone, the restart row
  // is the one missing inside the section.
  return {
      .killSwitch = isEnabled("killSwitch"),
      .splitTunneling = isEnabled("splitTunneling"),
      .autoConnectSection = onBoot || onNetworkChange,
      .reconnectOnRestart = onBoot,
      .networkSwitches = smart || onNetworkChange,
      .alwaysOnVpn = onBoot || onNetworkChange,
  };
}

}  // namespace morvane
