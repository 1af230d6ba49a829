/*
 * Runs SettingsBloc against a test backend and checks both where each operation ends and which
 * states a listener receives on the way. The fixture subscribes before the test body starts, so
 * states_ records deliveries from the first operation on. Operations are coroutines that waitFor
 * drives to their end; a few tests hold the task instead, to overlap operations or to close the
 * bloc in the middle of one. Where the bloc's own state is not proof enough, the tests load again,
 * try a token or sign-in, or read the preferences store.
 */
#include "app/settings/settings_bloc.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "app/account/account_test_support.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_test_support.h"
#include "app/settings/stored_settings.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Member order matters: bloc_ is built from testbed_ and theme_, so both stand before it, and
// subscription_ comes last so that it is destroyed before the states_ its callback writes to.
class SettingsBlocTest : public testing::Test {
 protected:
  SettingsBlocTest() {
    // Listening does not deliver the current state. Tests that expect states_ to be empty, or to
    // hold an exact number of states, depend on that.
    subscription_ = bloc_->listen([this](const SettingsState& state) { states_.push_back(state); });
  }
  // Closing ends deliveries before the members are destroyed, so a late result cannot reach the
  // callback through a dead fixture.
  ~SettingsBlocTest() override { bloc_->close(); }

  std::shared_ptr<PreferencesStore> store() { return toolkit::waitFor(PreferencesStore::instance()); }
  // Later saves of the preferences fail: a file stands where their folder belongs.
  void breakPreferenceSaves() {
    // The folder is removed with its contents and a plain file takes its exact path, so a save can
    // neither create the folder nor write inside it. ASSERT_TRUE leaves only this helper when it
    // fails, not the test that called it.
    const QString folder = QFileInfo(store()->filePath()).absolutePath();
    QDir(folder).removeRecursively();
    ASSERT_TRUE(writeFileBytes(folder, "a file where the folder belongs"));
  }
  // Loads again before answering, so the result is the backend's list and not the one an earlier
  // operation edited in the state. Each call also adds its own states to states_.
  std::vector<Session> listedSessions() {
    toolkit::waitFor(bloc_->loadSessions());
    return bloc_->state().sessions;
  }

  AccountTestbed testbed_;
  std::shared_ptr<ThemeBloc> theme_ = std::make_shared<ThemeBloc>();
  std::shared_ptr<SettingsBloc> bloc_ =
      std::make_shared<SettingsBloc>(testbed_.repository(), testbed_.auth(), theme_);
  std::vector<SettingsState> states_;
  StateSubscription subscription_;
};

TEST_F(SettingsBlocTest, LoadingTheSessionsGoesThroughLoadingToTheList) {
  // The testbed is signed in already, so these tokens open a second session and the list holds
  // two, the current one first.
  testbed_.backend().mintTokens();
  toolkit::waitFor(bloc_->loadSessions());
  ASSERT_EQ(states_.size(), 2u);
  EXPECT_EQ(states_[0].status, SettingsStatus::loading);
  EXPECT_EQ(states_[1].status, SettingsStatus::loaded);
  ASSERT_EQ(states_[1].sessions.size(), 2u);
  EXPECT_TRUE(states_[1].sessions[0].isCurrent);
  EXPECT_EQ(states_[1].sessions[0].deviceName, "MorvaneVPN App");
  EXPECT_EQ(states_[1].error, std::nullopt);
}

TEST_F(SettingsBlocTest, RevokingASessionDropsItAndItsTokenIsRefusedAfterwards) {
  const testbed::TokenPair other = testbed_.backend().mintTokens();
  const auto sessions = listedSessions();
  ASSERT_EQ(sessions.size(), 2u);
  // Entry 0 is the current session, so entry 1 is the one opened by mintTokens and its tokens are
  // the ones that must stop working.
  toolkit::waitFor(bloc_->revokeSession(sessions[1].id));
  EXPECT_EQ(bloc_->state().sessions, std::vector<Session>{sessions[0]});
  EXPECT_TRUE(bloc_->state().success);
  EXPECT_FALSE(testbed_.accepts(other));
  // The check before this one saw the list kept in the state; this one loads it again and shows
  // that the backend dropped the session too.
  EXPECT_EQ(listedSessions(), std::vector<Session>{sessions[0]});
}

TEST_F(SettingsBlocTest, SigningOutTheOtherSessionsEmptiesTheListTheCurrentOneIncluded) {
  const testbed::TokenPair other = testbed_.backend().mintTokens();
  ASSERT_EQ(listedSessions().size(), 2u);
  toolkit::waitFor(bloc_->signOutOtherSessions());
  EXPECT_TRUE(bloc_->state().sessions.empty());
  EXPECT_TRUE(bloc_->state().success);
  EXPECT_FALSE(testbed_.accepts(other));
  // The backend still has the current session: the state's list was emptied without asking for it
  // again, and a new load brings the one entry back.
  EXPECT_EQ(listedSessions().size(), 1u);
}

TEST_F(SettingsBlocTest, LoadingTheDevicesRegistersThisComputerFirst) {
  toolkit::waitFor(bloc_->loadDevices());
  ASSERT_EQ(bloc_->state().devices.size(), 1u);
  EXPECT_TRUE(bloc_->state().devices[0].isCurrent);
  std::vector<std::string> order;
  // Only requests to /devices count here; others the backend recorded would blur the order. POST
  // is the registration and GET the list.
  for (const auto& request : testbed_.backend().requests()) {
    if (request.path == "/devices") order.push_back(request.method);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"POST", "GET"}));
  // Two states for two requests: registering shows no state of its own between loading and the
  // result.
  ASSERT_EQ(states_.size(), 2u);
  EXPECT_EQ(states_[0].status, SettingsStatus::loading);
}

TEST_F(SettingsBlocTest, ARemovedDeviceLeavesTheListAndOneNoLongerListedStillSucceeds) {
  toolkit::waitFor(bloc_->loadDevices());
  const std::vector<Device> before = bloc_->state().devices;
  ASSERT_EQ(before.size(), 1u);

  // Another device of the account, registered after the list was loaded.
  auto otherBloc = std::make_shared<SettingsBloc>(testbed_.repository(), testbed_.auth(), theme_);
  // Without the stored fingerprint the next registration counts as another computer, so the
  // account now has two devices while bloc_ still lists one.
  toolkit::waitFor(store()->remove(prefs::kDeviceFingerprint));
  toolkit::waitFor(otherBloc->loadDevices());
  ASSERT_EQ(otherBloc->state().devices.size(), 2u);
  const QString unlisted = otherBloc->state().devices[1].id;
  otherBloc->close();

  // The backend does remove this device, but bloc_ has no entry with its id, so its list stays
  // equal to the earlier one and the operation still ends in success.
  toolkit::waitFor(bloc_->removeDevice(unlisted));
  EXPECT_EQ(bloc_->state().devices, before);
  EXPECT_TRUE(bloc_->state().success);
  EXPECT_EQ(bloc_->state().error, std::nullopt);

  toolkit::waitFor(bloc_->removeDevice(before[0].id));
  EXPECT_TRUE(bloc_->state().devices.empty());
}

TEST_F(SettingsBlocTest, AFailureShowsItsMessageForOneStateAndTwoAlikeGiveOneState) {
  toolkit::waitFor(bloc_->removeDevice(QStringLiteral("no-such-device")));
  // The second failure leads to a state equal to the first, and an equal state is not delivered,
  // so two calls leave one entry. That entry also shows that a removal has no loading state.
  toolkit::waitFor(bloc_->removeDevice(QStringLiteral("no-such-device")));
  ASSERT_EQ(states_.size(), 1u);
  EXPECT_EQ(states_[0].error, "Resource not found.");

  // The fault answers a single request. The first load therefore fails with the body's message,
  // yet ends as loaded, and the second gets the real list and clears the error.
  testbed_.backend().addFault(answerOnce("GET", "/sessions", 500, Json{{"message", "Session store down"}}));
  toolkit::waitFor(bloc_->loadSessions());
  EXPECT_EQ(bloc_->state().status, SettingsStatus::loaded);
  EXPECT_EQ(bloc_->state().error, "Session store down");
  toolkit::waitFor(bloc_->loadSessions());
  EXPECT_EQ(bloc_->state().error, std::nullopt);
}

TEST_F(SettingsBlocTest, EveryFailingOperationEndsWithTheMessageOfItsFailure) {
  // One failing answer and the message it must lead to. An empty body means the answer carries
  // none, and malformed asks for one that cannot be parsed. The operation is held as a function
  // because a QCoro task starts when it is called: a task made while the table is built would send
  // its request before the fault is in place.
  struct Case {
    const char* method;
    const char* path;
    int status;
    std::optional<Json> body;
    bool malformed;
    std::function<QCoro::Task<>()> run;
    QString message;
  };
  // Three sources of the message appear here: an answer with status 200 that does not fit gives
  // the general text, an error status without a body gives the text for that status (403 gives
  // "Permission denied."), and a body's own text is shown as it came, as with 503 and
  // "Maintenance".
  const std::vector<Case> cases = {
      {"GET", "/sessions", 200, Json::array({Json{{"id", "s"}}}), false, [this] { return bloc_->loadSessions(); },
       QStringLiteral("An unexpected error occurred.")},
      {"GET", "/devices", 200, Json::object(), false, [this] { return bloc_->loadDevices(); },
       QStringLiteral("An unexpected error occurred.")},
      {"GET", "/devices", 200, std::nullopt, true, [this] { return bloc_->loadDevices(); },
       QStringLiteral("An unexpected error occurred.")},
      {"DELETE", "/sessions/s-1", 403, std::nullopt, false, [this] { return bloc_->revokeSession("s-1"); },
       QStringLiteral("Permission denied.")},
      {"DELETE", "/sessions/all-except-current", 503, Json{{"error", "Maintenance"}}, false,
       [this] { return bloc_->signOutOtherSessions(); }, QStringLiteral("Maintenance")},
      {"POST", "/users/me/change-password", 429, std::nullopt, false,
       [this] { return bloc_->changePassword(kSeedPassword, "Another-Pass-1"); },
       QStringLiteral("Too many requests. Please wait a moment and try again.")},
  };
  for (const Case& c : cases) {
    testbed_.backend().addFault(answerOnce(c.method, c.path, c.status, c.body, c.malformed));
    toolkit::waitFor(c.run());
    EXPECT_EQ(bloc_->state().error, c.message) << c.method << " " << c.path;
    EXPECT_EQ(bloc_->state().status, SettingsStatus::loaded) << c.path;
  }
  EXPECT_FALSE(bloc_->state().success);
}

TEST_F(SettingsBlocTest, AChangedPasswordSignsInAndAWrongCurrentOneShowsItsMessage) {
  toolkit::waitFor(bloc_->changePassword(QStringLiteral("not-it"), QStringLiteral("Brand-New-Pass-9")));
  EXPECT_EQ(bloc_->state().error, "The current password is incorrect.");
  EXPECT_FALSE(bloc_->state().success);

  // Drops the states of the failed attempt, so the count below covers the second call alone:
  // saving, then loaded.
  states_.clear();
  toolkit::waitFor(bloc_->changePassword(kSeedPassword, QStringLiteral("Brand-New-Pass-9")));
  ASSERT_EQ(states_.size(), 2u);
  EXPECT_EQ(states_[0].status, SettingsStatus::saving);
  EXPECT_EQ(states_[1].status, SettingsStatus::loaded);
  EXPECT_TRUE(states_[1].success);
  EXPECT_TRUE(testbed_.signIn(QStringLiteral("Brand-New-Pass-9")).isSuccess());
}

TEST_F(SettingsBlocTest, DeletingTheAccountSignsOutAndItsSignInFailsAfterwards) {
  // A wrong password must change nothing but the error, so the app is still signed in and the
  // second attempt can go through.
  EXPECT_FALSE(toolkit::waitFor(bloc_->deleteAccount(QStringLiteral("wrong"))));
  EXPECT_EQ(bloc_->state().error, "The password is incorrect.");
  EXPECT_TRUE(toolkit::waitFor(testbed_.tokens()->isLoggedIn()));

  EXPECT_TRUE(toolkit::waitFor(bloc_->deleteAccount(kSeedPassword)));
  EXPECT_EQ(bloc_->state().status, SettingsStatus::loaded);
  EXPECT_FALSE(toolkit::waitFor(testbed_.tokens()->isLoggedIn()));
  // Deleting also clears the user cached in the preferences, not just the tokens.
  EXPECT_EQ(store()->getString(prefs::kCachedUser), std::nullopt);
  const auto signIn = testbed_.signIn(kSeedPassword);
  EXPECT_EQ(signIn, ApiResult<LoginResult>(FailureResult{AuthFailure(QStringLiteral("Invalid email or password."))}));
}

TEST_F(SettingsBlocTest, SigningOutClearsTheSessionWithoutAStateChange) {
  toolkit::waitFor(bloc_->signOut());
  EXPECT_FALSE(toolkit::waitFor(testbed_.tokens()->isLoggedIn()));
  EXPECT_TRUE(states_.empty());
}

TEST_F(SettingsBlocTest, TogglesFlippedAtOnceAreAllStoredAndShownInCallOrder) {
  // The three tasks start here, one after another, and none is awaited before the next begins.
  // They are then awaited in reverse, so the order checked below comes from the bloc and not from
  // the waiting.
  auto killSwitch = bloc_->toggleKillSwitch(true);
  auto splitTunneling = bloc_->toggleSplitTunneling(true);
  auto theme = bloc_->changeThemeMode(ThemeMode::dark);
  toolkit::waitFor(std::move(theme));
  toolkit::waitFor(std::move(splitTunneling));
  toolkit::waitFor(std::move(killSwitch));

  const AppSettings expected = AppSettings().copyWith({.themeMode = ThemeMode::dark, .killSwitch = true,
                                                       .splitTunneling = true});
  EXPECT_EQ(bloc_->state().settings, expected);
  // One state for each change, each holding the changes before it: kill switch, then kill switch
  // with split tunnelling, then both with the dark theme. A change built on the state shown at its
  // call would lose the earlier ones.
  ASSERT_EQ(states_.size(), 3u);
  EXPECT_EQ(states_[0].settings, AppSettings().copyWith({.killSwitch = true}));
  EXPECT_EQ(states_[1].settings, AppSettings().copyWith({.killSwitch = true, .splitTunneling = true}));
  EXPECT_EQ(theme_->state(), ThemeMode::dark);

  // Drops the store held in memory, so the read below has to come from what was saved to the file.
  PreferencesStore::resetInstanceForTesting();
  EXPECT_EQ(toolkit::waitFor(readStoredSettings()), expected);
}

TEST_F(SettingsBlocTest, ANotificationsToggleChangesOnlyThatValue) {
  // A stored value that no toggle touches. If the toggle wrote a record made from defaults instead
  // of the loaded one, this value would be lost.
  toolkit::waitFor(store()->setString(prefs::kAutoConnectNetworkType, QStringLiteral("wifi")));
  toolkit::waitFor(bloc_->loadSettings());
  const AppSettings loaded = bloc_->state().settings;
  toolkit::waitFor(bloc_->toggleNotifications(false));
  EXPECT_EQ(bloc_->state().settings, loaded.copyWith({.notifications = false}));
  EXPECT_EQ(toolkit::waitFor(readStoredSettings()), loaded.copyWith({.notifications = false}));
  EXPECT_EQ(bloc_->state().settings.autoConnectNetworkType(), "wifi");
}

TEST_F(SettingsBlocTest, ASaveThatFailsShowsNothingAndTheToggleFails) {
  breakPreferenceSaves();
  // waitFor passes on the exception the coroutine ended with. Nothing was delivered because the
  // save comes before the new record is shown.
  EXPECT_THROW(toolkit::waitFor(bloc_->toggleAutoConnect(true)), PreferencesError);
  EXPECT_TRUE(states_.empty());
  EXPECT_EQ(bloc_->state().settings, AppSettings());
}

TEST_F(SettingsBlocTest, LoadingTheSettingsReadsTheStoreAndKeepsThemWhenItCannot) {
  toolkit::waitFor(store()->setBool(prefs::kKillSwitch, true));
  toolkit::waitFor(bloc_->loadSettings());
  EXPECT_EQ(bloc_->state().status, SettingsStatus::loaded);
  EXPECT_EQ(bloc_->state().settings, AppSettings().copyWith({.killSwitch = true}));

  PreferencesStore::resetInstanceForTesting();
  QFile::remove(preferencesFilePath());
  // A folder now stands at the path of the preferences file, and the instance was reset, so the
  // next load has to open the file and fails.
  ASSERT_TRUE(QDir().mkpath(preferencesFilePath()));
  states_.clear();
  toolkit::waitFor(bloc_->loadSettings());
  ASSERT_EQ(states_.size(), 2u);
  EXPECT_EQ(states_[1].status, SettingsStatus::loaded);
  // The kill switch is still on: defaults in its place would mean that a failed read had
  // overwritten the settings shown.
  EXPECT_EQ(states_[1].settings, AppSettings().copyWith({.killSwitch = true}));
}

TEST_F(SettingsBlocTest, AfterCloseNothingMoreIsDelivered) {
  // The call runs up to its first wait, so the loading state is delivered before close. The task
  // still has to finish afterwards, but its result reaches no listener.
  auto loading = bloc_->loadSessions();
  bloc_->close();
  toolkit::waitFor(std::move(loading));
  ASSERT_EQ(states_.size(), 1u);
  EXPECT_EQ(states_[0].status, SettingsStatus::loading);
}

}  // namespace
}  // namespace morvane
