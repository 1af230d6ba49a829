/*
 * Derives changed copies of the settings record and hashes it over the same six fields that
 * equality compares, so equal records hash alike.
 */
#include "app/settings/app_settings.h"

#include <QHashFunctions>

namespace morvane {

AppSettings AppSettings::copyWith(const AppSettingsChanges& changes) const {
  AppSettings copy = *this;
  // Each test asks whether a value was given, not whether it is true: a killSwitch holding false
  // still replaces a stored true.
  if (changes.themeMode) copy.fields_.themeMode = *changes.themeMode;
  if (changes.killSwitch) copy.fields_.killSwitch = *changes.killSwitch;
  if (changes.splitTunneling) copy.fields_.splitTunneling = *changes.splitTunneling;
  if (changes.autoConnect) copy.fields_.autoConnect = *changes.autoConnect;
  if (changes.notifications) copy.fields_.notifications = *changes.notifications;
  return copy;
}

}  // namespace morvane

std::size_t std::hash<morvane::AppSettings>::operator()(const morvane::AppSettings& settings) const noexcept {
  // Presence is hashed beside the text, so an absent type and an empty one feed different input.
  const auto& type = settings.autoConnectNetworkType();
  return qHashMulti(0, static_cast<int>(settings.themeMode()), settings.killSwitch(), settings.splitTunneling(),
                    settings.autoConnect(), settings.notifications(), type.has_value(), type.value_or(QString()));
}
