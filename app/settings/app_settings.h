#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>

#include "app/settings/theme_mode.h"

namespace morvane {

// The fields of the stored settings, with the defaults of an empty store.
struct AppSettingsFields {
  ThemeMode themeMode = ThemeMode::system;
  bool killSwitch = false;
  bool splitTunneling = false;
  bool autoConnect = false;
  bool notifications = true;
  std::optional<QString> autoConnectNetworkType{};

  bool operator==(const AppSettingsFields&) const = default;
};

// The fields copyWith may replace; the network type is not among them.
struct AppSettingsChanges {
  std::optional<ThemeMode> themeMode{};
  std::optional<bool> killSwitch{};
  std::optional<bool> splitTunneling{};
  std::optional<bool> autoConnect{};
  std::optional<bool> notifications{};
};

// The stored settings record; immutable, equal when all six fields are.
class AppSettings {
 public:
  AppSettings() = default;
  explicit AppSettings(AppSettingsFields fields) : fields_(std::move(fields)) {}

  ThemeMode themeMode() const { return fields_.themeMode; }
  bool killSwitch() const { return fields_.killSwitch; }
  bool splitTunneling() const { return fields_.splitTunneling; }
  bool autoConnect() const { return fields_.autoConnect; }
  bool notifications() const { return fields_.notifications; }
  const std::optional<QString>& autoConnectNetworkType() const { return fields_.autoConnectNetworkType; }

  // A record with the given fields replaced and every other one taken over,
  // e.g. settings.copyWith({.killSwitch = true}).
  AppSettings copyWith(const AppSettingsChanges& changes) const;

  bool operator==(const AppSettings&) const = default;

 private:
  AppSettingsFields fields_;
};

}  // namespace morvane

template <>
struct std::hash<morvane::AppSettings> {
  std::size_t operator()(const morvane::AppSettings& settings) const noexcept;
};
