/*
 * Runs the settings screen's actions against the account, auth and theme objects and publishes
 * each outcome as a new state. Most actions follow one path: emit a busy status where there is
 * one, await the repository, then fold the result into either an error message or updated data.
 * Changes to the settings record go through changeSettings() instead, which queues them so that
 * they are saved one at a time in the order they were made.
 */
#include "app/settings/settings_bloc.h"

#include <algorithm>
#include <utility>

namespace morvane {
namespace {

// Works on its own copy, so the list in the current state is untouched; an id that matches nothing
// gives back an equal list.
template <typename Item>
std::vector<Item> without(std::vector<Item> items, const QString& id) {
  std::erase_if(items, [&](const Item& item) { return item.id == id; });
  return items;
}

}  // namespace

SettingsBloc::SettingsBloc(std::shared_ptr<AccountRepository> account, std::shared_ptr<AuthRepository> auth,
                           std::shared_ptr<ThemeBloc> theme)
    : MethodStateHolder(SettingsState{}),
      account_(std::move(account)),
      auth_(std::move(auth)),
      theme_(std::move(theme)) {}

QCoro::Task<> SettingsBloc::loadSettings() {
  // Held for the whole coroutine, because the caller may let go of this object while a request is
  // pending. The other actions do the same.
  auto self = keepAlive();
  emitState(state().copyWith({.status = SettingsStatus::loading}));
  std::optional<AppSettings> settings;
  try {
    settings = co_await account_->readStoredSettings();
  } catch (...) {
    // The settings shown stay.
  }
  // The status becomes loaded even when reading failed, so the screen does not stay in loading; no
  // error is set in that case.
  emitState(state().copyWith({.status = SettingsStatus::loaded, .settings = std::move(settings)}));
}

QCoro::Task<> SettingsBloc::loadSessions() {
  auto self = keepAlive();
  emitState(state().copyWith({.status = SettingsStatus::loading}));
  const auto result = co_await account_->listSessions();
  // The state is read again after the wait, not captured before it, so changes emitted in the
  // meantime are carried over.
  emitState(result.fold(
      [this](const AppFailure& failure) {
        return state().copyWith({.status = SettingsStatus::loaded, .error = failure.message()});
      },
      [this](const std::vector<Session>& sessions) {
        return state().copyWith({.status = SettingsStatus::loaded, .sessions = sessions});
      }));
}

QCoro::Task<> SettingsBloc::loadDevices() {
  auto self = keepAlive();
  emitState(state().copyWith({.status = SettingsStatus::loading}));
  // Registration comes first so that the list fetched next can include this device. Its result is
  // not examined, and the list is requested either way.
  co_await account_->registerThisDevice();
  const auto result = co_await account_->listDevices();
  emitState(result.fold(
      [this](const AppFailure& failure) {
        return state().copyWith({.status = SettingsStatus::loaded, .error = failure.message()});
      },
      [this](const std::vector<Device>& devices) {
        return state().copyWith({.status = SettingsStatus::loaded, .devices = devices});
      }));
}

QCoro::Task<> SettingsBloc::removeDevice(QString id) {
  auto self = keepAlive();
  const auto result = co_await account_->removeDevice(id);
  emitState(result.fold([this](const AppFailure& failure) { return state().copyWith({.error = failure.message()}); },
                        [this, &id] {
                          // On success the device is dropped from the list already shown, without
                          // fetching it again; on failure the list stays and only the error is
                          // added.
                          return state().copyWith({.devices = without(state().devices, id), .success = true});
                        }));
}

QCoro::Task<> SettingsBloc::revokeSession(QString id) {
  auto self = keepAlive();
  const auto result = co_await account_->revokeSession(id);
  emitState(result.fold([this](const AppFailure& failure) { return state().copyWith({.error = failure.message()}); },
                        [this, &id] {
                          return state().copyWith({.sessions = without(state().sessions, id), .success = true});
                        }));
}

QCoro::Task<> SettingsBloc::signOutOtherSessions() {
  auto self = keepAlive();
  const auto result = co_await account_->signOutOtherSessions();
  emitState(result.fold([this](const AppFailure& failure) { return state().copyWith({.error = failure.message()}); },
                        [this] {
                          return state().copyWith({.sessions = std::vector<Session>(), .success = true});
                        }));
}

QCoro::Task<> SettingsBloc::changePassword(QString currentPassword, QString newPassword) {
  auto self = keepAlive();
  emitState(state().copyWith({.status = SettingsStatus::saving}));
  const auto result = co_await account_->changePassword(std::move(currentPassword), std::move(newPassword));
  emitState(result.fold(
      [this](const AppFailure& failure) {
        return state().copyWith({.status = SettingsStatus::loaded, .error = failure.message()});
      },
      [this] { return state().copyWith({.status = SettingsStatus::loaded, .success = true}); }));
}

QCoro::Task<bool> SettingsBloc::deleteAccount(QString password) {
  auto self = keepAlive();
  emitState(state().copyWith({.status = SettingsStatus::saving}));
  const auto result = co_await account_->deleteAccount(std::move(password));
  // Logout happens only after the account has been deleted. A failed deletion returns false here
  // and leaves the user signed in.
  if (!result.isSuccess()) {
    // Used only to reach the failure's message. The success branch is empty because the steps that
    // follow must co_await, which these plain lambdas cannot do.
    result.fold([this](const AppFailure& failure) {
      emitState(state().copyWith({.status = SettingsStatus::loaded, .error = failure.message()}));
    }, [] {});
    co_return false;
  }
  emitState(state().copyWith({.status = SettingsStatus::loaded}));
  co_await auth_->logout();
  co_return true;
}

QCoro::Task<> SettingsBloc::signOut() {
  auto self = keepAlive();
  co_await auth_->logout();
}

QCoro::Task<> SettingsBloc::toggleKillSwitch(bool value) { return changeSettings({.killSwitch = value}); }

QCoro::Task<> SettingsBloc::toggleSplitTunneling(bool value) { return changeSettings({.splitTunneling = value}); }

QCoro::Task<> SettingsBloc::toggleAutoConnect(bool value) { return changeSettings({.autoConnect = value}); }

QCoro::Task<> SettingsBloc::toggleNotifications(bool value) { return changeSettings({.notifications = value}); }

// The mode is passed twice: once for the saved record and once to be applied through the theme
// object.
QCoro::Task<> SettingsBloc::changeThemeMode(ThemeMode mode) { return changeSettings({.themeMode = mode}, mode); }

// While changes are queued, the newest record built is ahead of the one shown, so the next change
// must start from it. Once the queue is idle, the shown settings count again, including any loaded
// since.
AppSettings SettingsBloc::latestSettings() const {
  return settingsTurns_.busy() && lastChange_ ? *lastChange_ : state().settings;
}

QCoro::Task<> SettingsBloc::changeSettings(AppSettingsChanges changes, std::optional<ThemeMode> theme) {
  auto self = keepAlive();
  // Built now, before waiting for the changes ahead of it, so that quick
  // changes add up instead of each starting from the record shown.
  const AppSettings next = latestSettings().copyWith(changes);
  // Recorded before the first wait, so a second call sees it. With both switches off, turning on
  // the kill switch builds {on, off}; turning on auto-connect before that is saved builds {on,
  // on}, not {off, on}.
  lastChange_ = next;
  // The turn is held until this coroutine ends, which keeps the next change from saving before
  // this one has been saved and shown.
  const auto turn = co_await settingsTurns_.next();
  if (theme) co_await theme_->setThemeMode(*theme);
  co_await account_->saveSettings(next);
  // Emitted last, so if applying the theme or saving throws, the settings shown are unchanged.
  emitState(state().copyWith({.settings = next}));
}

}  // namespace morvane
