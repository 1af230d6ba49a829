/*
 * Drives the settings screen with clicks, keys and accessible actions on a real root view, against
 * a testbed backend and an in-process plug-in host. The fixture's constructor prepares the
 * environment; open() then registers the services, puts settings over home and waits until the
 * tiles have loaded. Results are checked where they land: in the widgets, the bloc's state, the
 * preferences file, the backend's request log or files in the sandbox. Effects that arrive later
 * are awaited with eventually(). Outstanding work has to be settled before the root view, the
 * services and the host are taken down, in that order.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <memory>
#include <string>
#include <variant>

#include "app/account/account_api.h"
#include "app/account/account_list_page.h"
#include "app/account/edit_profile_screen.h"
#include "app/account/export_data_screen.h"
#include "app/account/account_repository.h"
#include "app/auth/auth_api.h"
#include "app/auth/auth_bloc.h"
#include "app/auth/auth_repository.h"
#include "app/auth/forgot_password_screen.h"
#include "app/auth/login_screen.h"
#include "app/auth/register_screen.h"
#include "app/auth/legal_pages.h"
#include "app/backend/api_client.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/signed_in_client.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/backend/token_store.h"
#include "app/components/app_drawer.h"
#include "app/components/app_drawer_item.h"
#include "app/components/focusable_tap_target.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/home/home_screen.h"
#include "app/connection/vpn_state.h"
#include "app/connection/vpn_unavailable_exception.h"
#include "app/l10n/current_app_l10n.h"
#include "app/account/change_password_screen.h"
#include "app/settings/auto_connect_section.h"
#include "app/settings/biometric_lock_tile.h"
#include "app/settings/diagnostics_tile.h"
#include "app/settings/language_sheet.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_test_support.h"
#include "app/settings/settings_bloc.h"
#include "app/settings/settings_card.h"
#include "app/settings/settings_screen.h"
#include "app/settings/settings_tiles.h"
#include "app/settings/theme_selector.h"
#include "app/l10n/app_l10n_delegate.h"
#include "app/l10n/app_l10n_keys.h"
#include "app/privacy/privacy_status_screen.h"
#include "app/shell/app_root.h"
#include "app/shell/app_router.h"
#include "app/shell/feature_flags.h"
#include "app/shell/register_services.h"
#include "app/shell/service_locator.h"
#include "app/shell/sign_in_test_support.h"
#include "app/shell/state/uncaught_error_capture.h"
#include "app/support/support_chat_api.h"
#include "app/speedtest/speed_test_screen.h"
#include "app/support/support_chat_screen.h"
#include "app/theme/app_colors.h"
#include "app/theme/locale_bloc.h"
#include "app/theme/theme_bloc.h"
#include "host/platform/testing/scoped_environment.h"
#include "host/vpn_plugin/testing/plugin_host.h"
#include "host/vpn_plugin/vpn_plugin.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/plugins/local_auth.h"
#include "toolkit/plugins/push_crash_kit.h"
#include "toolkit/testing/accessible_tree.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/print_qstring.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/list_row.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/l10n/toolkit_l10n.h"
#include "toolkit/ui/l10n/toolkit_l10n_keys.h"
#include "toolkit/ui/overlay/modal_layer.h"
#include "toolkit/ui/overlay/side_drawer.h"
#include "toolkit/ui/overlay/snack_bar_host.h"
#include "toolkit/ui/platform/fixed_platform_settings.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using host::testing::ScopedEnvironment;
using toolkit::eventually;

// Crash reporting has no service here: the switch the app flips is recorded.
class RecordingCrashKit final : public toolkit::PushCrashKit {
 public:
  QCoro::Task<> initializeApp() override { co_return; }
  void setBackgroundMessageHandler(toolkit::BackgroundMessageHandler) override {}
  QCoro::Task<> setCrashCollectionEnabled(bool enabled) override {
    switches.push_back(enabled);
    co_return;
  }
  QCoro::Task<> recordError(std::string, std::string, std::string, bool) override { co_return; }
  // In call order, so a comparison with {true} also proves that the switch was applied exactly
  // once.
  std::vector<bool> switches;
};

// A device that can check its user, with the prompt's answer set by the test.
class PromptingLocalAuth final : public toolkit::LocalAuth {
 public:
  explicit PromptingLocalAuth(toolkit::LocalAuthOutcome outcome) : outcome_(outcome) {}
  QCoro::Task<toolkit::LocalAuthOutcome> authenticate(QString, toolkit::LocalAuthOptions) override {
    ++prompts;
    co_return outcome_;
  }
  QCoro::Task<bool> isDeviceSupported() override { co_return true; }
  QCoro::Task<bool> canCheckBiometrics() override { co_return true; }
  // Raised before the outcome is returned, so a test can wait for the prompt itself even when its
  // outcome changes nothing on the screen.
  int prompts = 0;

 private:
  toolkit::LocalAuthOutcome outcome_;
};

// The app signed in to a testbed backend, in its root view, with the real
// VPN plug-in behind the channels (in this process, its per-user files in the
// sandbox), on "/settings" pushed over "/home".
class SettingsRouteTest : public testing::Test {
 protected:
  SettingsRouteTest() {
    useTestbedConfig(backend_);
    // The kit is process-wide, so it is set before open() creates anything that might use it, and
    // the destructor clears it again.
    toolkit::setPushCrashKit(crashKit_);
    // "Always-on VPN" finds this desktop's network settings program.
    const QString bin = sandbox_.folder() + "/bin";
    // Written aside and renamed: once the record exists, it is whole.
    writeFileBytes(bin + "/gnome-control-center",
                   "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.ran.part\" && /bin/mv \"$0.ran.part\" \"$0.ran\"\n");
    // Without the execute permission a search of PATH would not accept the file as a program.
    QFile(bin + "/gnome-control-center").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // PATH is replaced, not extended, so the desktop programs installed on the machine cannot be
    // found in place of this script.
    path_ = std::make_unique<ScopedEnvironment>("PATH", bin.toStdString());
    display_ = std::make_unique<ScopedEnvironment>("DISPLAY", ":0");
  }

  // The order matters. settle() needs the services and the host alive; the root view goes before
  // the services its pages use; the host shuts down once nothing is left to call it. The remaining
  // resets clear process-wide state that would otherwise reach the next test, and they run whether
  // or not the test had set it.
  ~SettingsRouteTest() override {
    settle();
    root_.reset();
    serviceLocator().reset();
    FeatureFlags::resetForTesting();
    toolkit::setLocalAuth(nullptr);
    toolkit::setPushCrashKit(nullptr);
    host_.ShutDown();
    AppConfig::resetForTesting();
  }

  // The sources capture `this`, so the registry has to be emptied before the fixture's members go,
  // which the destructor does. Calling this twice without a reset in between would throw, because
  // a type may be registered just once.
  void registerTestServices() {
    registerServicesFrom({
        .tokenStore = [this] { return tokens_; },
        .apiClient = [this](std::shared_ptr<TokenStore>) { return signedInApiClient(tokens_, backend_); },
        .vpnPlatform = [this] { return std::make_shared<ChannelVpnPlatformService>(host_.AppMessenger()); },
        .thisDevice = [this] { return ThisDeviceSources{&host_.AppMessenger(), [] { return false; }}; },
    });
  }

  // The settings screen as a user reaches it, loaded, its tiles read.
  void open(const Json& flags = Json::object()) {
    // The host lives as long as the fixture, while open() may run several times in one test; the
    // plug-in is registered at the first run and found in place later.
    if (withPlugin_ && !host_.HasPlugins()) host::RegisterVpnPlugin(host_);
    // The flags come before the root view, since the screen chooses its rows by them while it is
    // built.
    mergeFeatureFlags(flags);
    registerTestServices();
    (void)serviceLocator().get<ApiClient>();
    root_ = std::make_unique<AppRoot>(serviceLocator().get<AppRouter>()->router(),
                                      std::make_unique<toolkit::ui::FixedPlatformSettings>());
    root_->resize(430, 820);
    root_->show();
    // Clicks and focus need an exposed window. A failed ASSERT leaves open() alone, not the test
    // that called it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
    // The two calls leave {"/home", "/settings"} on the stack, which is where the tests that
    // compare locations or go back start from.
    toolkit::waitFor(router().go("/home"));
    toolkit::waitFor(router().push("/settings"));
    waitForLoadedScreen();
  }

  // screen() is asked anew at every try, because another page may be on top while a route comes or
  // goes; null then counts as not ready. The flags can leave out the auto-connect section, so it
  // is waited for only if it exists. The isLoading() test stands before the tile getters, whose
  // results are dereferenced without further checks.
  void waitForLoadedScreen() {
    eventually([this] {
      SettingsScreen* shown = screen();
      return shown && !shown->isLoading() && shown->killSwitchTile() && shown->diagnosticsTile()->isLoaded() &&
             shown->biometricTile()->isLoaded() &&
             (!shown->autoConnectSection() || shown->autoConnectSection()->isLoaded());
    }, "the settings screen shows its loaded list");
  }

  toolkit::ui::Router& router() const { return *serviceLocator().get<AppRouter>()->router(); }
  // Null while another page is on top, so helpers that use the result directly, such as
  // tapInList(), may be called only with settings there.
  SettingsScreen* screen() const {
    const toolkit::ui::Route* top = router().navigator().top();
    return top ? qobject_cast<SettingsScreen*>(top->page()) : nullptr;
  }

  // Work the screen started that nobody waits for ends before the host goes:
  // the store's saves, one after another, then what follows them on the
  // channels.
  void settle() {
    // The destructor calls this even after a test has dropped the root view and emptied the
    // registry, as the flag test does. The lookup below would then throw out of the destructor.
    if (!root_) return;
    // A connect that the home screen's opening step started (auto-connect is
    // one of the switches flipped here, and on a loaded machine the step may
    // come after the flip) ends before the host goes: its calls would never
    // be answered, and its frames would outlive the test.
    const auto connection = serviceLocator().get<ConnectionBloc>();
    // Preparing, connecting and disconnecting are the passing states; whatever else the holder
    // shows counts as settled, with or without a tunnel.
    eventually([&] {
      const VpnState state = connection->state();
      return !std::holds_alternative<VpnPreparing>(state) && !std::holds_alternative<VpnConnecting>(state) &&
             !std::holds_alternative<VpnDisconnecting>(state);
    }, "the connection settles");
    const auto store = toolkit::waitFor(PreferencesStore::instance());
    // This write is a marker: saves run in turn, so once it is done those asked for earlier are
    // done too.
    toolkit::waitFor(store->setBool("test_settled", true));
    // Code that waited for those saves now gets to run and may send calls to the host; the round
    // trip then queues up behind them.
    QCoreApplication::processEvents();
    try {
      // A host without the plug-in makes the query throw. That is expected when withPlugin_ is
      // false, and it must not escape, since the destructor comes through here.
      hostRoundTrip();
    } catch (const VpnUnavailableException&) {
    }
  }

  // Until every call sent to the host so far has been answered.
  void hostRoundTrip() {
    // The value is dropped. What counts is that the answer has arrived, because it comes after the
    // answers to earlier calls.
    toolkit::waitFor(serviceLocator().get<VpnPlatformService>()->isTunnelRunning());
    QCoreApplication::processEvents();
  }

  // A null widget, such as buttonIn() returns when nothing matches, becomes a reported failure
  // here and not a crash. The ASSERT returns from this helper alone, so the calling test goes on.
  static void tap(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  // Scrolled into view first, as a user would.
  void tapInList(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    screen()->list()->ensureWidgetVisible(widget);
    tap(widget);
  }
  void flip(SettingsToggleTile* tile) {
    ASSERT_NE(tile, nullptr);
    tapInList(tile->toggle());
  }

  // The stored file read afresh, as the next start would.
  std::optional<bool> storedBool(std::string_view key) const {
    // nullopt means that the key is not in the file, which is different from a stored false. Tests
    // rely on this to show that a value was never saved.
    return toolkit::waitFor(PreferencesStore::open(preferencesFilePath()))->getBool(key);
  }
  std::optional<QString> storedString(std::string_view key) const {
    return toolkit::waitFor(PreferencesStore::open(preferencesFilePath()))->getString(key);
  }
  void eventuallyStored(std::string_view key, bool value) {
    // An absent key equals neither true nor false, so waiting for false is met only by a false
    // that was really written.
    eventually([&] { return storedBool(key) == value; }, "stored " + std::string(key));
  }
  // Later saves of the preferences fail: a file stands where their folder belongs.
  void breakPreferenceSaves() {
    const QString folder = QFileInfo(preferencesFilePath()).absolutePath();
    // The folder is removed and a plain file takes its name, so no file can be created beneath it.
    // This fails for a user with full rights too, which taking away write permission would not
    // ensure.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(writeFileBytes(folder, "a file where the folder belongs"));
  }

  // Built from the environment at each call, so it follows the configuration folder in force at
  // that moment.
  QString autostartEntry() const { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/MorvaneVPN.desktop"; }
  QString settingsProgramRun() const { return sandbox_.folder() + "/bin/gnome-control-center.ran"; }

  toolkit::ui::ModalLayer* modal() const { return toolkit::ui::ModalLayer::topmost(root_.get()); }
  // The whole visible text has to match, so a caller must give it in the language the app is
  // showing. The first match in child order wins; without one the result is null.
  template <typename Button>
  Button* buttonIn(QWidget* where, const QString& text) const {
    for (Button* button : where->findChildren<Button*>()) {
      if (button->text() == text) return button;
    }
    return nullptr;
  }

  // Members go in reverse order of declaration, so the sandbox outlasts the environment values
  // that name its folder, and the task runner outlasts the host that was given a reference to it.
  // Keep both orders when adding a member.
  PreferencesSandbox sandbox_;
  std::unique_ptr<ScopedEnvironment> path_;
  std::unique_ptr<ScopedEnvironment> display_;
  UncaughtErrorCapture uncaught_;
  testbed::TestbedBackend backend_;
  // Borrowed: tokens_ takes ownership in its initialiser, so this must stay declared before
  // tokens_ and must never be deleted here.
  MemorySecureStorage* secrets_ = new MemorySecureStorage;
  std::shared_ptr<TokenStore> tokens_ = std::make_shared<TokenStore>(std::unique_ptr<MemorySecureStorage>(secrets_));
  std::shared_ptr<RecordingCrashKit> crashKit_ = std::make_shared<RecordingCrashKit>();
  toolkit::QtTaskRunner appRunner_{QCoreApplication::instance()};
  host::testing::PluginHost host_{appRunner_};
  // Null before open() and again once a test has dropped the view; settle() takes that as a sign
  // that there is nothing to wait for.
  std::unique_ptr<AppRoot> root_;
  // False: the channels lead to a host without the VPN plug-in.
  bool withPlugin_ = true;
};

TEST_F(SettingsRouteTest, EveryRowShowsInItsSectionInOrder) {
  open();
  // Headings and rows come in one list, so a row in the wrong section fails just as a missing one
  // does. "Choose Apps to Exclude" is absent because split tunnelling starts switched off.
  EXPECT_EQ(screen()->shownTitles(),
            (QStringList{"ACCOUNT", "Change Password", "Devices", "Active Sessions", "SUPPORT", "Live Chat", "VPN",
                         "Kill Switch", "Split Tunneling", "Auto-Connect", "Reconnect on Restart",
                         "Auto-connect on Wi-Fi", "Auto-connect on mobile data", "Always-on VPN", "NOTIFICATIONS",
                         "Push Notifications", "PRIVACY", "Share Diagnostics", "Export My Data", "Privacy Policy",
                         "Terms of Use", "APPEARANCE", "Theme", "ACCOUNT ACTIONS", "Sign Out", "Delete Account"}));
  // Local authentication is not supported here: the biometric tile hides itself.
  EXPECT_FALSE(screen()->biometricTile()->isAvailable());
}

// vpnSection holds the titles expected between the "VPN" and "NOTIFICATIONS" headings, and section
// says whether the auto-connect section should exist at all.
struct FlagCase {
  const char* name;
  const char* flags;
  QStringList vpnSection;
  bool section;
};

TEST_F(SettingsRouteTest, TheFlagsDecideTheVpnSectionsRows) {
  // The auto-connect section needs the boot flag or the network-change flag. The second case turns
  // both off and loses even the always-on row; the third keeps network change and loses just
  // "Reconnect on Restart".
  const FlagCase cases[] = {
      {"no kill switch, no split tunnelling", R"({"killSwitch":false,"splitTunneling":false})",
       {"Auto-Connect", "Reconnect on Restart", "Auto-connect on Wi-Fi", "Auto-connect on mobile data",
        "Always-on VPN"},
       true},
      {"no boot, no network change", R"({"autoConnectOnBoot":false,"autoConnectOnNetworkChange":false})",
       {"Kill Switch", "Split Tunneling", "Auto-Connect"},
       false},
      {"network change alone", R"({"autoConnectOnBoot":false,"smartAutoConnect":false})",
       {"Kill Switch", "Split Tunneling", "Auto-Connect", "Auto-connect on Wi-Fi", "Auto-connect on mobile data",
        "Always-on VPN"},
       true},
  };
  // Each case names just the flags it turns off. The second expects "Kill Switch" back although
  // the first had turned it off, which holds only if the flags of one case do not carry over to
  // the next.
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    open(Json::parse(c.flags));
    const QStringList titles = screen()->shownTitles();
    // In the first case "VPN" is at index 6 and "NOTIFICATIONS" at 12, so start is 7 and mid(7, 5)
    // takes the five rows between the headings.
    const qsizetype start = titles.indexOf("VPN") + 1;
    EXPECT_EQ(titles.mid(start, titles.indexOf("NOTIFICATIONS") - start), c.vpnSection);
    EXPECT_EQ(screen()->autoConnectSection() != nullptr, c.section);
    // The same order as in the destructor. The registry has to be empty before the next round, or
    // open() would register the services twice and throw.
    settle();
    root_.reset();
    serviceLocator().reset();
  }
}

// Ties a tile to its stored key and to its value in AppSettings. Both getters are member pointers,
// so the loops can apply them to the current screen and to whichever state the holder shows.
struct ToggleCase {
  const char* name;
  SettingsToggleTile* (SettingsScreen::*tile)() const;
  std::string_view key;
  bool (AppSettings::*shown)() const;
  bool initially;
};

TEST_F(SettingsRouteTest, EachSwitchStoresItsValueAndMovesOnlyWithTheHolder) {
  open();
  const ToggleCase cases[] = {
      {"kill switch", &SettingsScreen::killSwitchTile, prefs::kKillSwitch, &AppSettings::killSwitch, false},
      {"split tunnelling", &SettingsScreen::splitTunnelingTile, prefs::kSplitTunneling, &AppSettings::splitTunneling,
       false},
      {"auto-connect", &SettingsScreen::autoConnectTile, prefs::kAutoConnect, &AppSettings::autoConnect, false},
      {"notifications", &SettingsScreen::notificationsTile, prefs::kNotifications, &AppSettings::notifications,
       true},
  };
  // The holder is taken from the scope of the route on top, not from the service locator, so
  // settings has to be the top page at this point.
  const auto bloc = router().navigator().top()->scope().get<SettingsBloc>();
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsToggleTile* tile = (screen()->*c.tile)();
    EXPECT_EQ(tile->value(), c.initially);
    // The screen listens first: with each state the holder shows, the
    // switch shows its value.
    std::vector<std::pair<bool, bool>> seen;
    // Declared after `seen`, `watch` is destroyed first, before the vector its callback writes to.
    auto watch = bloc->listen(
        [&](const SettingsState& state) { seen.emplace_back(tile->value(), (state.settings.*c.shown)()); });
    flip(tile);
    // Read straight after the click, when the save may still be under way: whether or not the
    // value has changed yet, switch and holder have to agree.
    EXPECT_EQ(tile->value(), (bloc->state().settings.*c.shown)());
    eventually([&] { return tile->value() != c.initially; }, "the switch moves");
    // Read without waiting, so the value must already be in the file when the switch moves.
    EXPECT_EQ(storedBool(c.key), !c.initially);
    // One flip has to give exactly one state. For the kill switch, off at first, that is {{true,
    // true}}; {false, true} would mean that the switch lagged behind the holder, and a second pair
    // that an extra state was shown.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{!c.initially, !c.initially}}));
  }
}

TEST_F(SettingsRouteTest, EachSwitchsAccessibleToggleStoresItsValueAsATapDoes) {
  open();
  const ToggleCase cases[] = {
      {"kill switch", &SettingsScreen::killSwitchTile, prefs::kKillSwitch, &AppSettings::killSwitch, false},
      {"split tunnelling", &SettingsScreen::splitTunnelingTile, prefs::kSplitTunneling, &AppSettings::splitTunneling,
       false},
      {"notifications", &SettingsScreen::notificationsTile, prefs::kNotifications, &AppSettings::notifications,
       true},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsToggleTile* tile = (screen()->*c.tile)();
    QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(tile->toggle());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->role(), QAccessible::CheckBox);
    EXPECT_EQ(toggle->state().checked, c.initially);
    // What a screen reader's "toggle" does.
    toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    eventually([&] { return tile->value() != c.initially; }, "the switch moves");
    EXPECT_EQ(storedBool(c.key), !c.initially);
    EXPECT_EQ((router().navigator().top()->scope().get<SettingsBloc>()->state().settings.*c.shown)(), !c.initially);
    // The same interface object is read again, so this shows that its state follows the switch and
    // that a screen reader would not go on telling the old value.
    EXPECT_EQ(toggle->state().checked, !c.initially);
  }
}

TEST_F(SettingsRouteTest, ASaveThatFailsLeavesTheSwitchWhereItWas) {
  open();
  // Done after open(), so that the screen has loaded normally and it is the save that fails.
  breakPreferenceSaves();
  SettingsToggleTile* killSwitch = screen()->killSwitchTile();
  flip(killSwitch);
  // The uncaught error is the sign that the save was tried. A look at the switch before that would
  // pass simply because nothing had happened yet.
  eventually([this] { return !uncaught_.messages.empty(); }, "the save fails");
  QCoreApplication::processEvents();
  EXPECT_FALSE(killSwitch->value());
  EXPECT_FALSE(router().navigator().top()->scope().get<SettingsBloc>()->state().settings.killSwitch());
}

TEST_F(SettingsRouteTest, SplitTunnellingOnShowsTheAppChoiceWhichLeadsToItsPath) {
  open();
  EXPECT_FALSE(screen()->chooseAppsTile()->isVisibleTo(screen()));
  flip(screen()->splitTunnelingTile());
  eventually([this] { return screen()->splitTunnelingTile()->value(); }, "split tunnelling on");
  // In the same state that moved the switch.
  EXPECT_TRUE(screen()->chooseAppsTile()->isVisibleTo(screen()));
  const QStringList titles = screen()->shownTitles();
  EXPECT_EQ(titles.indexOf("Choose Apps to Exclude"), titles.indexOf("Split Tunneling") + 1);

  // The row has only just become visible and gets its place from a posted layout request. Unless
  // that is delivered first, the click could aim at the old geometry.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  tapInList(screen()->chooseAppsTile()->target());
  eventually([this] { return router().location() == "/settings/split-tunnel"; }, "the app choice's path");
  EXPECT_EQ(router().navigator().locations(), (QStringList{"/home", "/settings", "/settings/split-tunnel"}));
}

TEST_F(SettingsRouteTest, TheAppChoiceLeadsBackByItsBackControlOrByEscape) {
  open();
  flip(screen()->splitTunnelingTile());
  eventually([this] { return screen()->splitTunnelingTile()->value(); }, "split tunnelling on");
  // Used twice, so it looks the tile up at each call and expects settings to be on top with its
  // list loaded.
  const auto openAppChoice = [this] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    tapInList(screen()->chooseAppsTile()->target());
    eventually([this] { return router().location() == "/settings/split-tunnel"; }, "the app choice's path");
  };

  openAppChoice();
  QWidget* appChoice = router().navigator().top()->page();
  toolkit::ui::IconButton* back = nullptr;
  for (auto* button : appChoice->findChildren<toolkit::ui::IconButton*>()) {
    if (button->accessibleName() == "Back") back = button;
  }
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->focusPolicy(), Qt::StrongFocus);
  tap(back);
  // Checked without waiting: the back control is expected to have changed the stack by the time
  // the click returns.
  EXPECT_EQ(router().navigator().locations(), (QStringList{"/home", "/settings"}));
  waitForLoadedScreen();

  openAppChoice();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  // The key goes to whichever widget has the focus, as from a keyboard, so this also needs the
  // opened page to have taken the focus.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(router().navigator().locations(), (QStringList{"/home", "/settings"}));
  // And on, to the home screen.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(router().navigator().locations(), QStringList{"/home"});
}

// row is the position among the screen's SettingsNavTile widgets, counted from 0 in the order
// findChildren() gives. A navigation row added ahead of these shifts the numbers, including the 3
// used for the live chat.
struct PathCase {
  int row;
  const char* location;
  const char* page;
};

TEST_F(SettingsRouteTest, TheAccountAndSupportRowsPushTheirPaths) {
  open();
  for (const PathCase& c : {PathCase{0, "/change-password", "morvane::ChangePasswordScreen"},
                            PathCase{1, "/settings/devices", "morvane::DevicesScreen"},
                            PathCase{2, "/settings/sessions", "morvane::SessionsScreen"}}) {
    SCOPED_TRACE(c.location);
    const QList<SettingsNavTile*> tiles = screen()->findChildren<SettingsNavTile*>();
    tapInList(tiles.at(c.row)->target());
    eventually([&] { return router().location() == c.location; }, c.location);
    // className() includes the namespace, which is why the expected names are written out in full.
    EXPECT_STREQ(router().navigator().top()->page()->metaObject()->className(), c.page);
    // Settings has to be on top again before the next round, since screen() returns null under any
    // other page.
    ASSERT_TRUE(router().pop());
    waitForLoadedScreen();
  }
}

TEST_F(SettingsRouteTest, ThePrivacyRowsOpenTheLegalPagesAndTheExport) {
  // The launcher is process-wide and the fixture's destructor does not reset it, so this test sets
  // it back to null itself once both addresses have been checked.
  auto launcher = std::make_shared<RecordingUrlLauncher>();
  toolkit::setUrlLauncher(launcher);
  open();
  const auto row = [this](const QString& title) -> SettingsNavTile* {
    for (SettingsNavTile* tile : screen()->findChildren<SettingsNavTile*>()) {
      if (tile->title() == title) return tile;
    }
    return nullptr;
  };
  tapInList(row("Privacy Policy")->target());
  tapInList(row("Terms of Use")->target());
  eventually([&] { return launcher->launched.size() == 2; }, "both pages open");
  EXPECT_EQ(launcher->launched[0], websitePage(kPrivacyPolicyPath));
  EXPECT_EQ(launcher->launched[1], websitePage(kTermsOfUsePath));
  toolkit::setUrlLauncher(nullptr);

  tapInList(row("Export My Data")->target());
  // Depth 3 is home, settings and the export page on top of them.
  eventually([this] { return router().navigator().depth() == 3; }, "the export page");
  EXPECT_NE(qobject_cast<ExportDataScreen*>(router().navigator().top()->page()), nullptr);
  // The page starts its export by itself; waiting for it keeps that work from running on into the
  // teardown.
  eventually([this] { return !qobject_cast<ExportDataScreen*>(router().navigator().top()->page())->isLoading(); },
             "the export");
}

TEST_F(SettingsRouteTest, LiveChatOpensTheSupportChat) {
  open();
  const QList<SettingsNavTile*> tiles = screen()->findChildren<SettingsNavTile*>();
  tapInList(tiles.at(3)->target());
  eventually([&] { return router().location() == "/support"; }, "the chat's route");
  EXPECT_NE(qobject_cast<SupportChatScreen*>(router().navigator().top()->page()), nullptr);
  ASSERT_TRUE(router().pop());
  waitForLoadedScreen();
}

TEST_F(SettingsRouteTest, TheAutoConnectSwitchesStoreAllFourKeysAndSetTheHostsAutostart) {
  open();
  AutoConnectSection* section = screen()->autoConnectSection();
  ASSERT_NE(section, nullptr);
  EXPECT_FALSE(QFile::exists(autostartEntry()));

  flip(section->bootToggle());
  // The section's own state: it moves at once.
  EXPECT_TRUE(section->bootToggle()->value());
  eventually([this] { return QFile::exists(autostartEntry()); }, "the autostart entry appears");
  EXPECT_TRUE(readFileBytes(autostartEntry()).contains("--autoconnect"));
  EXPECT_EQ(storedBool(prefs::kAutoConnectBoot), true);
  // The boot switch alone leaves the network key at false. The file holds a real false here, not
  // an absent key, so the key was written along with the boot key.
  EXPECT_EQ(storedBool(prefs::kAutoConnectNetwork), false);

  flip(section->mobileToggle());
  // The network key is true once Wi-Fi or mobile data is chosen; here mobile alone is enough. The
  // two reads that follow do not wait, so they count on the mobile and Wi-Fi keys having been
  // saved by then.
  eventuallyStored(prefs::kAutoConnectNetwork, true);
  EXPECT_EQ(storedBool(prefs::kAutoConnectOnMobile), true);
  EXPECT_EQ(storedBool(prefs::kAutoConnectOnWifi), false);

  flip(section->bootToggle());
  eventually([this] { return !QFile::exists(autostartEntry()); }, "the autostart entry goes");
  EXPECT_EQ(storedBool(prefs::kAutoConnectBoot), false);
  // Turning boot off removes the autostart entry but must not touch the network choice made in
  // between.
  EXPECT_EQ(storedBool(prefs::kAutoConnectNetwork), true);

  // The host lets the app run in the background: no dialog came.
  hostRoundTrip();
  EXPECT_EQ(modal(), nullptr);
  EXPECT_TRUE(uncaught_.messages.empty());

  // Built anew, the section reads what was stored.
  ASSERT_TRUE(router().pop());
  toolkit::waitFor(router().push("/settings"));
  waitForLoadedScreen();
  // Boot was flipped twice, mobile once and Wi-Fi not at all, which leaves mobile alone switched
  // on.
  EXPECT_EQ(screen()->autoConnectSection()->choice(), (AutoConnectChoice{.boot = false, .wifi = false, .mobile = true}));
}

TEST_F(SettingsRouteTest, AlwaysOnVpnOpensTheDesktopsNetworkSettingsThroughTheHost) {
  open();
  tapInList(screen()->autoConnectSection()->alwaysOnRow());
  eventually([this] { return QFile::exists(settingsProgramRun()); }, "the network settings open");
  EXPECT_EQ(readFileBytes(settingsProgramRun()), "network\n");
}

TEST_F(SettingsRouteTest, WithoutTheHostsPluginTheSwitchesStillStoreAndAlwaysOnDoesNothing) {
  // Has to come before open(), which is where the plug-in would be registered.
  withPlugin_ = false;
  open();
  AutoConnectSection* section = screen()->autoConnectSection();
  flip(section->wifiToggle());
  eventuallyStored(prefs::kAutoConnectOnWifi, true);
  eventuallyStored(prefs::kAutoConnectNetwork, true);
  tapInList(section->alwaysOnRow());
  // A missing dialog or file proves something only when the calls behind the two taps have had
  // their answer, so everything is settled first.
  settle();
  EXPECT_EQ(modal(), nullptr);
  EXPECT_FALSE(QFile::exists(autostartEntry()));
  EXPECT_FALSE(QFile::exists(settingsProgramRun()));
  EXPECT_TRUE(uncaught_.messages.empty());
}

TEST_F(SettingsRouteTest, AThemeOptionChangesTheLookAtOnceAndIsStored) {
  open();
  ThemeSelector* selector = screen()->themeSelector();
  EXPECT_TRUE(selector->optionView(ThemeMode::system)->isHighlighted());
  // The options are addressed by position: 1 is light and 2 is dark, as the mode checks after each
  // tap confirm.
  tapInList(selector->options()[1]);
  // Checked without waiting: the look changes with the click itself, while the highlight and the
  // stored value may come later.
  EXPECT_EQ(root_->themeHost().mode(), toolkit::ui::ThemeMode::Light);
  eventually([&] { return selector->optionView(ThemeMode::light)->isHighlighted(); }, "light is highlighted");
  EXPECT_FALSE(selector->optionView(ThemeMode::system)->isHighlighted());
  eventually([this] { return storedString(prefs::kThemeMode) == "light"; }, "the theme is stored");
  eventually([this] { return AppColors::of(screen()) == AppColors::light(); }, "the light colours show");
  const QImage picture = screen()->grab().toImage();
  // Samples a point near the lower left corner, where the page's background is expected to show;
  // in a picture 800 pixels high that is (4, 796).
  EXPECT_EQ(QColor(picture.pixel(4, picture.height() - 4)), AppColors::light().background);

  tapInList(selector->options()[2]);
  EXPECT_EQ(root_->themeHost().mode(), toolkit::ui::ThemeMode::Dark);
  eventually([this] { return storedString(prefs::kThemeMode) == "dark"; }, "the dark theme is stored");
}

TEST_F(SettingsRouteTest, TurningDiagnosticsOnStoresAppliesAndReportsItBeforeTheTileMoves) {
  open();
  DiagnosticsTile* tile = screen()->diagnosticsTile();
  EXPECT_TRUE(tile->toggle()->isVisibleTo(screen()));
  EXPECT_FALSE(tile->value());
  flip(tile->toggle());
  // Straight after the click the tile is still off. It moves last, so the checks below the wait
  // need no waiting of their own: store, crash kit and report must all be done by then.
  EXPECT_FALSE(tile->value());
  eventually([&] { return tile->value(); }, "the tile moves");
  EXPECT_EQ(storedBool(prefs::kCrashConsent), true);
  EXPECT_EQ(crashKit_->switches, std::vector<bool>{true});
  const auto reports = backend_.requestsTo("POST", "/users/me/consents");
  ASSERT_EQ(reports.size(), 1u);
  // Both sides are parsed first, so spacing in the request body makes no difference.
  EXPECT_EQ(Json::parse(reports[0].body), Json::parse(R"({"consentType":"analytics","granted":true,"version":"2026-06"})"));
}

TEST_F(SettingsRouteTest, AFailedConsentReportStillMovesTheDiagnosticsTile) {
  // The rule names method and path, so just the consent report gets status 500 and the requests
  // that load the screen are answered as usual.
  testbed::FaultRule fault;
  fault.method = "POST";
  fault.path = "/users/me/consents";
  fault.status = 500;
  backend_.addFault(fault);
  open();
  DiagnosticsTile* tile = screen()->diagnosticsTile();
  flip(tile->toggle());
  eventually([&] { return tile->value(); }, "the tile moves");
  EXPECT_EQ(storedBool(prefs::kCrashConsent), true);
  // Exactly one request shows that the failed report was not sent again before the tile moved.
  EXPECT_EQ(backend_.requestsTo("POST", "/users/me/consents").size(), 1u);
}

TEST_F(SettingsRouteTest, TheBiometricSwitchNeedsAPassedUnlockBeforeItStores) {
  auto cancelling = std::make_shared<PromptingLocalAuth>(toolkit::LocalAuthOutcome::Cancelled);
  // Has to be set before open(): the tile finds out while loading whether the device can check its
  // user, and hides itself if not.
  toolkit::setLocalAuth(cancelling);
  open();
  BiometricLockTile* tile = screen()->biometricTile();
  ASSERT_TRUE(tile->toggle()->isVisibleTo(screen()));
  flip(tile->toggle());
  eventually([&] { return cancelling->prompts == 1; }, "the prompt");
  // The count rises before the outcome is returned, so the pending events are run first; a value
  // wrongly stored after a cancelled prompt then has a chance to show.
  QCoreApplication::processEvents();
  EXPECT_FALSE(tile->toggle()->value());
  // Absent, not false: a cancelled prompt must write nothing at all.
  EXPECT_EQ(storedBool(prefs::kBiometricEnabled), std::nullopt);

  auto passing = std::make_shared<PromptingLocalAuth>(toolkit::LocalAuthOutcome::Passed);
  // The tile has been loaded with the other service by now, so the switch can move only if the
  // tile asks for the current service at each flip.
  toolkit::setLocalAuth(passing);
  flip(tile->toggle());
  eventually([&] { return tile->toggle()->value(); }, "the switch moves");
  EXPECT_EQ(storedBool(prefs::kBiometricEnabled), true);
}

TEST_F(SettingsRouteTest, SignOutEndsTheSessionAndLandsOnSignIn) {
  open();
  tapInList(screen()->signOutTile()->target());
  eventually([this] { return router().location() == "/login"; }, "sign-in");
  // The whole stack is replaced, not covered, so going back cannot lead to a page of the ended
  // session.
  EXPECT_EQ(router().navigator().locations(), QStringList{"/login"});
  EXPECT_EQ(toolkit::waitFor(tokens_->readAccessToken()), std::nullopt);
  EXPECT_EQ(backend_.requestsTo("POST", "/auth/logout").size(), 1u);
}

TEST_F(SettingsRouteTest, AWrongPasswordShowsTheBackendsMessageAndTheUserStaysSignedIn) {
  open();
  tapInList(screen()->deleteAccountTile()->target());
  ASSERT_NE(modal(), nullptr);
  auto* field = modal()->findChild<toolkit::ui::TextField*>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->label(), "Confirm password");
  EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
  // The spaces are part of the password and have to reach the backend as typed: the body checked
  // below holds " wrong ", where a trimmed one would hold "wrong".
  QTest::keyClicks(field->lineEdit(), " wrong ");
  tap(buttonIn<toolkit::ui::TextButton>(modal(), "Delete"));

  auto& bars = toolkit::ui::SnackBarHost::of(screen());
  eventually([&] { return bars.queue().current() != nullptr; }, "a snack bar");
  EXPECT_EQ(bars.queue().current()->text, "The password is incorrect.");
  EXPECT_EQ(bars.queue().current()->background, QColor::fromRgb(0xEF4444));
  EXPECT_EQ(bars.queue().current()->duration, std::chrono::milliseconds(4000));
  const auto deletions = backend_.requestsTo("DELETE", "/users/me");
  ASSERT_EQ(deletions.size(), 1u);
  EXPECT_EQ(Json::parse(deletions[0].body), Json::parse(R"({"password":" wrong "})"));
  EXPECT_EQ(router().location(), "/settings");
  // A refused deletion has to leave the stored token in place, or a mistyped password would sign
  // the user out.
  EXPECT_NE(toolkit::waitFor(tokens_->readAccessToken()), std::nullopt);
}

TEST_F(SettingsRouteTest, DeletingWithTheRightPasswordLandsOnSignInAndTheAccountIsGone) {
  open();
  tapInList(screen()->deleteAccountTile()->target());
  auto* field = modal()->findChild<toolkit::ui::TextField*>();
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field->lineEdit(), testbed::TestbedBackend::kPassword);
  tap(buttonIn<toolkit::ui::TextButton>(modal(), "Delete"));
  eventually([this] { return router().location() == "/login"; }, "sign-in");
  EXPECT_EQ(toolkit::waitFor(tokens_->readAccessToken()), std::nullopt);

  // A second client with an empty token store signs in from nothing, so no remains of the ended
  // session play a part. Being refused with the right password shows that the account itself is
  // gone, not just the token.
  auto tokens = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
  AuthRepository signIn(std::make_shared<AuthApi>(std::make_shared<ApiClient>(*tokens)), tokens);
  const auto result = toolkit::waitFor(signIn.login(QString::fromLatin1(testbed::TestbedBackend::kEmail),
                                                    QString::fromLatin1(testbed::TestbedBackend::kPassword)));
  EXPECT_FALSE(result.isSuccess());
}

TEST_F(SettingsRouteTest, CancelClosesTheDeleteDialogAndDeletesNothing) {
  open();
  tapInList(screen()->deleteAccountTile()->target());
  tap(buttonIn<toolkit::ui::TextButton>(modal(), "Cancel"));
  EXPECT_EQ(modal(), nullptr);
  // A request sent by mistake might still wait in the event queue, so the queue is worked off
  // before the log is expected to be empty.
  QCoreApplication::processEvents();
  EXPECT_TRUE(backend_.requestsTo("DELETE", "/users/me").empty());
  EXPECT_EQ(router().location(), "/settings");
}

// Adds the way to the language sheet through the drawer. drawer_ is a member of this derived
// class, so it is destroyed before the base destructor settles the app and drops the root view the
// drawer was opened on.
class LanguageSheetTest : public SettingsRouteTest {
 protected:
  // The drawer over the settings screen, and in it the language sheet.
  LanguageSheet* openSheetFromTheDrawer() {
    // The last drawer and sheet are gone, not only closing.
    eventually([this] {
      // Objects given to deleteLater() stay children of the root until this event is delivered.
      // Otherwise findChild() below could return the previous drawer or sheet, and the test would
      // click a widget about to go.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return !root_->findChild<AppDrawer*>() && !root_->findChild<LanguageSheet*>();
    }, "the last drawer has gone");
    drawer_ = std::make_unique<toolkit::ui::SideDrawer>(
        root_.get(),
        [this] {
          // The close callback reads drawer_ when it is called, not when it is made, so it sees
          // the finished assignment.
          return std::make_unique<AppDrawer>(serviceLocator().get<AuthBloc>(), router(), [this] { drawer_->close(); });
        },
        AppDrawer::drawerOptions(root_.get()));
    drawer_->open();
    AppDrawer* drawer = root_->findChild<AppDrawer*>();
    AppDrawerItem* language = nullptr;
    for (AppDrawerItem* item : drawer->items()) {
      // Compared with the text in the drawer's own language, so the item is found after a switch
      // to Arabic as well.
      if (item->text() == AppL10n::of(drawer).language()) language = item;
    }
    QStringList labels;
    for (AppDrawerItem* item : drawer->items()) labels << item->text();
    // ASSERT macros cannot be used in a function that returns a value, so a failure is recorded
    // here and null returned; callers have to check for it.
    EXPECT_NE(language, nullptr) << labels.join(" | ").toStdString();
    if (!language) return nullptr;
    tap(language);
    LanguageSheet* sheet = root_->findChild<LanguageSheet*>();
    EXPECT_TRUE(drawer_->isOpen());
    return sheet;
  }

  static QStringList titles(const LanguageSheet& sheet) {
    QStringList result;
    for (const toolkit::ui::ListRow* row : sheet.rows()) result << row->title();
    return result;
  }

  std::unique_ptr<toolkit::ui::SideDrawer> drawer_;
};

TEST_F(LanguageSheetTest, ARowSwitchesTheWholeAppAndTheSystemRowForgetsTheChoice) {
  open();
  LanguageSheet* sheet = openSheetFromTheDrawer();
  ASSERT_NE(sheet, nullptr);
  // The row numbers used in these tests come from this order: 0 is the system default, 4 German
  // and 7 Arabic.
  EXPECT_EQ(titles(*sheet), (QStringList{"System default", "English", QStringLiteral("Español"),
                                         QStringLiteral("Français"), "Deutsch", QStringLiteral("Português"),
                                         QStringLiteral("Русский"), QStringLiteral("العربية"),
                                         QStringLiteral("हिन्दी"), QStringLiteral("中文")}));
  EXPECT_EQ(sheet->checkedRow(), sheet->rows()[0]);
  EXPECT_EQ(sheet->rows()[7]->subtitle(), "Arabic");

  tap(sheet->rows()[7]);
  eventually([this] { return drawer_ && !drawer_->isOpen() && modal() == nullptr; }, "sheet and drawer close");
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(root_->appLocale().language(), QLocale::Arabic);
  eventually([this] { return storedString(prefs::kAppLocale) == "ar"; }, "Arabic is stored");
  // The settings screen speaks Arabic now.
  EXPECT_EQ(screen()->killSwitchTile()->title(), CurrentAppL10n::instance().texts().killSwitch());
  // Gives the line above its meaning: the two texts would also be equal if both had stayed
  // English.
  EXPECT_NE(screen()->killSwitchTile()->title(), "Kill Switch");

  sheet = openSheetFromTheDrawer();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->checkedRow(), sheet->rows()[7]);
  tap(sheet->rows()[0]);
  // The system row removes the stored key and saves no value of its own, so an absent key is what
  // is awaited.
  eventually([this] { return !storedString(prefs::kAppLocale).has_value(); }, "the choice is forgotten");
  // Expects a system language that reads from left to right. The direction belongs to the whole
  // application, so it would otherwise reach later tests.
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  eventually([this] { return drawer_ && !drawer_->isOpen() && modal() == nullptr; }, "sheet and drawer close");

  sheet = openSheetFromTheDrawer();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->checkedRow(), sheet->rows()[0]);
}

// English texts of the app's and the toolkit's whose German reads otherwise.
QStringList englishOnlyTexts() {
  QStringList texts;
  const auto english = AppL10n::delegate().load(QLocale(QLocale::English)).result();
  const auto german = AppL10n::delegate().load(QLocale(QLocale::German)).result();
  for (const AppL10nKey& key : kAppL10nKeys) {
    // key.text is a pointer to a member function, called here on both language tables. Where the
    // two agree, the text cannot tell which language a page is showing, so it is left out.
    if ((*english.*key.text)() != (*german.*key.text)()) texts << (*english.*key.text)();
  }
  const auto toolkitEnglish = toolkit::ui::ToolkitL10n::of(QLocale(QLocale::English));
  const auto toolkitGerman = toolkit::ui::ToolkitL10n::of(QLocale(QLocale::German));
  for (const toolkit::ui::ToolkitL10nKey& key : toolkit::ui::kToolkitL10nKeys) {
    if ((*toolkitEnglish.*key.text)() != (*toolkitGerman.*key.text)()) texts << (*toolkitEnglish.*key.text)();
  }
  return texts;
}

// Every text `root` shows or tells assistive tools, in lower case (section
// titles are in capitals).
QStringList textsIn(const QWidget* root) {
  QStringList shown;
  // findChildren() does not include the widget it is called on, so the root is put in by hand.
  QList<const QWidget*> widgets{root};
  for (const QWidget* child : root->findChildren<QWidget*>()) widgets << child;
  for (const QWidget* widget : widgets) {
    shown << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) shown << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) shown << button->text();
    if (const auto* row = qobject_cast<const toolkit::ui::ListRow*>(widget)) shown << row->subtitle();
    if (const auto* item = qobject_cast<const AppDrawerItem*>(widget)) shown << item->text();
    if (const auto* field = qobject_cast<const toolkit::ui::TextField*>(widget)) {
      shown << field->label() << field->hint() << field->errorText();
    }
  }
  shown.removeAll(QString());
  for (QString& text : shown) text = text.toLower();
  return shown;
}

// The English texts `shown` holds that a page made in German (its texts
// `fresh`) does not: those the page kept from before the change. Texts that
// are English in every language are in both.
QStringList keptEnglish(const QStringList& shown, const QStringList& fresh) {
  // Built at the first call and kept, because the comparison runs for the drawer and for each
  // page, twice per page.
  static const QStringList english = englishOnlyTexts();
  QStringList kept;
  for (const QString& text : english) {
    // Whole texts are compared in lower case: "Kill Switch" is kept if `shown` has "kill switch"
    // and `fresh` does not. An English word inside a longer text is not noticed.
    if (shown.contains(text.toLower()) && !fresh.contains(text.toLower())) kept << text;
  }
  return kept;
}

TEST_F(LanguageSheetTest, EveryPageOnTheStackAndTheOpenDrawerFollowAChosenLanguageAtOnce) {
  open();
  // Each page: how it is put on the stack and what tells that it has its content.
  struct Page {
    QString name;
    std::function<void()> push;
    // The default suits pages that have their content as soon as they are built.
    std::function<bool(QWidget*)> ready = [](QWidget*) { return true; };
    // Becomes null if the page is destroyed, so the later ASSERT reports a lost page and nothing
    // reads a deleted widget.
    QPointer<QWidget> page = {};
  };
  const auto atLocation = [this](const QString& location) {
    return [this, location] { toolkit::waitFor(router().push(location)); };
  };
  // Builds a page directly and puts it on the navigator under a route named "/settings". The
  // builder is copied into the closure because push runs twice: before the language change, and
  // after it for the page to compare with.
  const auto built = [this](std::function<std::unique_ptr<QWidget>()> build) {
    return [this, build] {
      router().navigator().push(
          std::make_unique<toolkit::ui::Route>("/settings", [build](toolkit::ui::Route&) { return build(); }));
    };
  };
  // static_cast checks nothing at run time, so this may be given only to pages derived from
  // AccountListPage.
  const auto listLoaded = [](QWidget* page) { return !static_cast<AccountListPage*>(page)->showsProgress(); };
  const auto auth = serviceLocator().get<AuthBloc>();
  User user;
  user.id = QStringLiteral("u-1");
  user.email = QStringLiteral("grace@example.test");
  // The order counts: entries 0 and 1 stand for the two screens open() has already put up, and the
  // change-password form has to stay last, where it ends on top and is fetched with pages.last().
  QList<Page> pages{
      {"/home", atLocation("/home")},
      {"/settings", atLocation("/settings"), [](QWidget* page) { return !static_cast<SettingsScreen*>(page)->isLoading(); }},
      {"/settings/devices", atLocation("/settings/devices"), listLoaded},
      {"/settings/sessions", atLocation("/settings/sessions"), listLoaded},
      {"/settings/split-tunnel", atLocation("/settings/split-tunnel")},
      {"privacy dashboard", built([this] {
         return std::make_unique<PrivacyStatusScreen>(serviceLocator().get<ConnectionBloc>(), router(),
                                                      isFeatureEnabled);
       })},
      {"speed test", built([this] { return std::make_unique<SpeedTestScreen>(router()); })},
      {"profile editor", built([this, user, auth] {
         return std::make_unique<EditProfileScreen>(user, auth, serviceLocator().get<AuthApi>(), router());
       })},
      {"data export", built([this] {
         return std::make_unique<ExportDataScreen>(
             []() -> QCoro::Task<nlohmann::ordered_json> { co_return nlohmann::ordered_json::object(); }, router());
       })},
      {"sign-in", built([this, auth] {
         return std::make_unique<LoginScreen>(auth, serviceLocator().get<ConnectionBloc>(), router());
       })},
      {"sign-up", built([this, auth] { return std::make_unique<RegisterScreen>(auth, router()); })},
      {"password reset", built([this, auth] { return std::make_unique<ForgotPasswordScreen>(auth, router()); })},
      {"/change-password", atLocation("/change-password")},
  };
  // The home and settings screens are there already.
  pages[0].page = root_->findChild<HomeScreen*>();
  pages[1].page = screen();
  for (qsizetype index = 2; index < pages.size(); ++index) {
    pages[index].push();
    pages[index].page = router().navigator().top()->page();
  }
  for (Page& page : pages) {
    ASSERT_TRUE(page.page) << page.name.toStdString();
    eventually([&] { return page.ready(page.page); }, "the page shows its content");
    // With nothing to compare against, keptEnglish() returns each translatable English text the
    // page shows. There has to be at least one, or the check after the change would pass without
    // testing anything.
    EXPECT_NE(keptEnglish(textsIn(page.page), QStringList{}), QStringList{})
        << page.name.toStdString() << " shows no texts of the tables";
  }
  // A form showing its errors: they are texts in the language too.
  auto* form = qobject_cast<ChangePasswordScreen*>(pages.last().page.data());
  ASSERT_NE(form, nullptr);
  // The fields are empty, so the click makes the form show its errors, which then have to change
  // language as well.
  form->updateButton()->click();
  ASSERT_FALSE(form->currentField()->errorText().isEmpty());

  LanguageSheet* sheet = openSheetFromTheDrawer();
  ASSERT_NE(sheet, nullptr);
  QPointer<AppDrawer> drawer = root_->findChild<AppDrawer*>();
  ASSERT_TRUE(drawer);
  ASSERT_EQ(sheet->rows()[4]->title(), "Deutsch");
  tap(sheet->rows()[4]);
  // Delivers just the posted language changes. The widgets take their new texts while the drawer,
  // which goes with the choice, is still there to be read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  ASSERT_EQ(CurrentAppL10n::instance().texts().signOut(), "Abmelden");

  // The drawer, still leaving, against one made now.
  ASSERT_TRUE(drawer);
  const QStringList drawerTexts = textsIn(drawer);
  // Made after the change, so its texts are German from the start. It is never shown, which does
  // not matter because textsIn() does not ask for visibility.
  AppDrawer freshDrawer(auth, router(), [] {});
  EXPECT_EQ(keptEnglish(drawerTexts, textsIn(&freshDrawer)), QStringList{});
  // A drawer without texts would pass the comparison above; this shows that German ones are really
  // there.
  EXPECT_TRUE(drawerTexts.contains(QStringLiteral("abmelden"))) << drawerTexts.join(", ").toStdString();

  // Every page, the shown one and those below, against the same page made now.
  QList<QStringList> shown;
  // Read from all pages before the first new one is pushed, so that the pushes below cannot give
  // an old page a chance to catch up first.
  for (const Page& page : pages) {
    ASSERT_TRUE(page.page) << page.name.toStdString();
    shown << textsIn(page.page);
  }
  for (qsizetype index = 0; index < pages.size(); ++index) {
    const Page& page = pages[index];
    SCOPED_TRACE(page.name.toStdString());
    page.push();
    QWidget* fresh = router().navigator().top()->page();
    // The new page needs its content as well: an English text found in both is ruled out only if
    // the new page already shows it.
    eventually([&] { return page.ready(fresh); }, "the new page shows its content");
    EXPECT_EQ(keptEnglish(shown[index], textsIn(fresh)), QStringList{});
    router().navigator().pop();
  }
}

TEST_F(SettingsRouteTest, AssistiveToolsReadNoIconGlyphAndNoNamelessLeafOnTheScreen) {
  open();
  // The rows' chevrons and glyphs among them.
  EXPECT_EQ(toolkit::unnamedLeavesIn(screen()), QStringList{});
  // Looks at the whole root view, not just the screen. Icon fonts keep their glyphs in the
  // private-use range, for which a screen reader has no words.
  EXPECT_EQ(toolkit::privateUseTextsIn(root_.get()), QStringList{});
}

TEST_F(SettingsRouteTest, EveryRowIsReachedByTabAsANamedControl) {
  open();
  QWidget* first = screen()->findChildren<FocusableTapTarget*>().first();
  first->setFocus(Qt::TabFocusReason);
  QStringList names;
  // The walk normally ends when Tab leaves the screen; the 40 steps are a bound for a focus chain
  // that goes round inside it.
  for (int step = 0; step < 40; ++step) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (!screen()->isAncestorOf(focus)) break;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focus);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
        << focus->metaObject()->className() << " after " << names.join(" | ").toStdString();
    names << accessible->text(QAccessible::Name);
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  // Tested for presence, not position or number, so a new row does not break this. "Light" stands
  // for the theme options.
  for (const char* expected : {"Change Password", "Live Chat", "Kill Switch", "Reconnect on Restart",
                               "Always-on VPN", "Share Diagnostics", "Export My Data", "Privacy Policy", "Terms of Use",
                               "Light", "Delete Account"}) {
    EXPECT_TRUE(names.contains(expected)) << expected << " in " << names.join(" | ").toStdString();
  }
}

}  // namespace
}  // namespace morvane
