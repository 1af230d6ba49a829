#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "app/account/device.h"
#include "app/account/session.h"
#include "app/settings/app_settings.h"
#include "app/settings/settings_status.h"
#include "app/shell/state/value_equality.h"

namespace morvane {

// The fields copyWith may replace.
struct SettingsStateChanges {
  std::optional<SettingsStatus> status{};
  std::optional<AppSettings> settings{};
  std::optional<std::vector<Device>> devices{};
  std::optional<std::vector<Session>> sessions{};
  std::optional<QString> error{};
  std::optional<bool> success{};
};

// What the settings, devices, sessions and change-password screens show.
// Equal when all six fields are.
struct SettingsState {
  SettingsStatus status = SettingsStatus::initial;
  AppSettings settings{};
  std::vector<Device> devices{};
  std::vector<Session> sessions{};
  // A user message, for exactly one state.
  std::optional<QString> error{};
  // Once true, true for good.
  bool success = false;

  // Every field not given is carried over, except `error`: a copy that does
  // not set it has none. e.g. state.copyWith({.status = SettingsStatus::loading})
  SettingsState copyWith(SettingsStateChanges changes) const;

  bool operator==(const SettingsState&) const = default;
  std::size_t hash() const { return hashFields(status, settings, devices, sessions, error, success); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::SettingsState> : morvane::ValueHash {};
