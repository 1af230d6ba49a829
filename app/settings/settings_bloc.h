#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "app/account/account_repository.h"
#include "app/auth/auth_repository.h"
#include "app/settings/settings_state.h"
#include "app/shell/state/method_state_holder.h"
#include "app/shell/state/serial_turns.h"
#include "app/theme/theme_bloc.h"

namespace morvane {

// The state shared by the settings, devices, sessions and change-password
// screens: the stored settings, the account's devices and sessions, and how
// the last operation went. One per route; make it with std::make_shared.
// Operations may overlap, each copying the state current when its result
// arrives; the toggles and changeThemeMode take effect one after another in
// call order instead, each building on the record of the one before it.
class SettingsBloc : public MethodStateHolder<SettingsState> {
 public:
  SettingsBloc(std::shared_ptr<AccountRepository> account, std::shared_ptr<AuthRepository> auth,
               std::shared_ptr<ThemeBloc> theme);

  // A store that cannot be read keeps the settings as they are.
  QCoro::Task<> loadSettings();
  QCoro::Task<> loadSessions();
  // Registers this computer first; the list comes whatever that gave.
  QCoro::Task<> loadDevices();
  QCoro::Task<> removeDevice(QString id);
  QCoro::Task<> revokeSession(QString id);
  // Empties the session list, the current session's entry included.
  QCoro::Task<> signOutOtherSessions();
  QCoro::Task<> changePassword(QString currentPassword, QString newPassword);
  // True once the account is deleted and this app signed out.
  QCoro::Task<bool> deleteAccount(QString password);
  QCoro::Task<> signOut();

  // Each stores the changed record, then shows it; a save that fails shows
  // nothing and throws PreferencesError.
  QCoro::Task<> toggleKillSwitch(bool value);
  QCoro::Task<> toggleSplitTunneling(bool value);
  QCoro::Task<> toggleAutoConnect(bool value);
  QCoro::Task<> toggleNotifications(bool value);
  // Applies and stores the theme through the theme holder first.
  QCoro::Task<> changeThemeMode(ThemeMode mode);

 private:
  // The record the next change builds on: the last change's while changes
  // are under way, else the one shown.
  AppSettings latestSettings() const;
  QCoro::Task<> changeSettings(AppSettingsChanges changes, std::optional<ThemeMode> theme = std::nullopt);

  std::shared_ptr<AccountRepository> account_;
  std::shared_ptr<AuthRepository> auth_;
  std::shared_ptr<ThemeBloc> theme_;
  SerialTurns settingsTurns_;
  std::optional<AppSettings> lastChange_;
};

}  // namespace morvane
