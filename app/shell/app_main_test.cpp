/*
 * Runs the real main() against recording fakes and checks what it leaves behind: services,
 * configuration, flags, the TV answer and the root view. The fixture prepares one start in SetUp
 * and undoes it in TearDown, because the fakes, hooks, configuration and locator are process-wide.
 * A test that needs another device, kit or configuration changes it before it calls main(), which
 * reads them as it runs.
 */
#include "app/shell/app_main.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/account/account_api.h"
#include "app/account/account_repository.h"
#include "app/auth/auth_bloc.h"
#include "app/auth/auth_repository.h"
#include "app/backend/api_client.h"
#include "app/backend/app_config.h"
#include "app/backend/token_store.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/vpn_platform_service.h"
#include "app/servers/server_list_bloc.h"
#include "app/backend/config_file.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "app/settings/settings_bloc.h"
#include "app/shell/app_root.h"
#include "app/shell/app_router.h"
#include "app/shell/splash_screen.h"
#include "app/shell/feature_flags.h"
#include "app/shell/service_locator.h"
#include "testbed/backend/testbed_backend.h"
#include "app/shell/tv_device.h"
#include "app/support/support_chat_api.h"
#include "app/theme/locale_bloc.h"
#include "app/theme/theme_bloc.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/engine/app_binding.h"
#include "toolkit/foundation/debug_print.h"
#include "toolkit/foundation/framework_error.h"
#include "toolkit/foundation/uncaught_error.h"
#include "toolkit/plugins/device_info.h"
#include "toolkit/plugins/platform_unsupported_error.h"
#include "toolkit/plugins/freedesktop_notifications.h"
#include "toolkit/plugins/push_crash_kit.h"
#include "toolkit/plugins/push_messaging.h"
#include "toolkit/plugins/testing/notification_server_stand_in.h"
#include "toolkit/plugins/system_chrome.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

// Answers with a fixed feature list, or throws when it was given nullopt. An empty list is thus a
// device that answered with no features, and nullopt one that cannot answer; the TV detection has
// to cope with both.
class FakeDeviceInfo final : public toolkit::DeviceInfo {
 public:
  explicit FakeDeviceInfo(std::optional<std::vector<std::string>> features)
      : features_(std::move(features)) {}
  QCoro::Task<std::vector<std::string>> systemFeatures() override {
    // The co_return makes this a coroutine, so the throw is kept in the task and comes out where
    // the caller awaits it.
    if (!features_) throw toolkit::PlatformUnsupportedError("no features");
    co_return *features_;
  }

 private:
  std::optional<std::vector<std::string>> features_;
};

// Keeps what the start-up asked of the crash kit, in call order, so a test can tell collection
// switched off, {false}, from a switch that was not touched, an empty vector.
class FakePushCrashKit final : public toolkit::PushCrashKit {
 public:
  bool failInitialization = false;
  bool initialized = false;
  bool backgroundHandlerSet = false;
  std::vector<bool> collectionSwitches;
  std::vector<std::string> fatalReports;

  QCoro::Task<> initializeApp() override {
    if (failInitialization) throw toolkit::PlatformUnsupportedError("not supported");
    initialized = true;
    co_return;
  }
  void setBackgroundMessageHandler(toolkit::BackgroundMessageHandler handler) override {
    backgroundHandlerSet = static_cast<bool>(handler);
  }
  QCoro::Task<> setCrashCollectionEnabled(bool enabled) override {
    collectionSwitches.push_back(enabled);
    co_return;
  }
  QCoro::Task<> recordError(std::string error, std::string, std::string context, bool fatal) override {
    // One string holds severity, error and context, so a single comparison covers all three. An
    // empty context drops the separator too: "lost" gives "fatal: lost", "boom" with a context
    // gives "fatal: boom / while painting HomeView".
    fatalReports.push_back((fatal ? "fatal: " : "non-fatal: ") + error + (context.empty() ? "" : " / " + context));
    co_return;
  }
};

// A push facility that is there, with no push that started the app.
class IdlePushMessaging final : public toolkit::PushMessaging {
 public:
  // Both kinds of listener add to one counter, so a complete wiring shows as 2.
  void listenToForegroundMessages(Listener) override { ++listeners; }
  void listenToOpenedMessages(Listener) override { ++listeners; }
  QCoro::Task<std::optional<toolkit::PushMessage>> initialMessage() override {
    ++initialQueries;
    co_return std::nullopt;
  }
  int listeners = 0;
  int initialQueries = 0;
};

// Appends each request instead of keeping the last, so a test can prove that none was made, or
// exactly one.
class RecordingSystemChrome final : public toolkit::SystemChrome {
 public:
  std::vector<std::vector<toolkit::DeviceOrientation>> orientationRequests;
  std::vector<toolkit::SystemUiOverlayStyle> styles;
  void setPreferredOrientations(const std::vector<toolkit::DeviceOrientation>& orientations) override {
    orientationRequests.push_back(orientations);
  }
  void setSystemUiOverlayStyle(const toolkit::SystemUiOverlayStyle& style) override {
    styles.push_back(style);
  }
};

class TestHost final : public toolkit::AppHost {
 public:
  toolkit::BinaryMessenger& messenger() override { return hub_.AppSide(); }
  void runApp(std::unique_ptr<QWidget> root) override { root_ = std::move(root); }
  QWidget* root() const { return root_.get(); }

 private:
  // The hub is built from the thread and the runner, so it stands after them: members are built in
  // this order and destroyed in reverse. The root view goes first of all, while the messenger is
  // still there.
  toolkit::PlatformThread hostThread_;
  toolkit::QtTaskRunner appRunner_{QCoreApplication::instance()};
  toolkit::MessengerHub hub_{hostThread_, appRunner_};
  std::unique_ptr<QWidget> root_;
};

// Each test is one fresh start of the process: fakes in place of the
// platform, a private preferences folder and a valid configuration file.
class StartupTest : public testing::Test {
 protected:
  // All of this has to stand before main() runs. The resets clear what an earlier test in the same
  // process left: AppConfig, for one, throws on a second set, so without its reset only the first
  // start would succeed.
  void SetUp() override {
    toolkit::setDeviceInfo(deviceInfo_);
    toolkit::setPushCrashKit(kit_);
    toolkit::setSystemChrome(chrome_);
    toolkit::AppBinding::install(&host_);
    resetTvDeviceForTesting();
    AppConfig::resetForTesting();
    serviceLocator().reset();
    // Nothing listens on port 1: the flags request is refused at once.
    writeConfig(R"({"apiBaseUrl": "https://127.0.0.1:1/api/v1",
                    "signingKey": ")" + std::string(128, 'a') + R"(", "certificatePins": [],
                    "websiteUrl": "https://127.0.0.1:1", "speedTestUrl": "https://127.0.0.1:1",
                    "resolverAddress": "127.0.0.1"})");
    qputenv("MORVANE_CONFIG", configPath().toUtf8());
  }

  void TearDown() override {
    // Services may hold the host's messenger: they go before it does.
    serviceLocator().reset();
    // SetUp puts in a new device info, crash kit, chrome and host, but hooks, notifications, push
    // messaging and flags left here would reach the next test.
    toolkit::setFrameworkErrorHandler(nullptr);
    toolkit::setUncaughtErrorHandler(nullptr);
    toolkit::setDeviceInfo(nullptr);
    toolkit::setPushCrashKit(nullptr);
    toolkit::setSystemChrome(nullptr);
    toolkit::setLocalNotifications(nullptr);
    toolkit::setPushMessaging(nullptr);
    toolkit::AppBinding::install(nullptr);
    FeatureFlags::resetForTesting();
    qunsetenv("MORVANE_CONFIG");
  }

  QString configPath() const { return QDir(configFolder_.path()).filePath("config.json"); }
  // Truncate lets a test replace the configuration SetUp wrote, as long as main() has not read it
  // yet. A failed open ends only this helper, not the test that called it.
  void writeConfig(const std::string& text) {
    QFile file(configPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.c_str());
  }
  // Has to come before main(), which runs the detection once near its beginning.
  void useDeviceFeatures(std::optional<std::vector<std::string>> features) {
    deviceInfo_ = std::make_shared<FakeDeviceInfo>(std::move(features));
    toolkit::setDeviceInfo(deviceInfo_);
  }

  PreferencesSandbox preferences_;
  QTemporaryDir configFolder_;
  TestHost host_;
  // By default the feature query throws, which counts as no TV, so tests that choose no features
  // get the portrait lock.
  std::shared_ptr<FakeDeviceInfo> deviceInfo_ = std::make_shared<FakeDeviceInfo>(std::nullopt);
  std::shared_ptr<FakePushCrashKit> kit_ = std::make_shared<FakePushCrashKit>();
  std::shared_ptr<RecordingSystemChrome> chrome_ = std::make_shared<RecordingSystemChrome>();
};

const std::vector<toolkit::DeviceOrientation> kPortrait{toolkit::DeviceOrientation::PortraitUp,
                                                        toolkit::DeviceOrientation::PortraitDown};

// No stored consent counts as a refusal: the kit is told false once, not left at its own default.
// Both handlers must still lead to fatal reports.
TEST_F(StartupTest, WithNothingStoredCrashCollectionIsSwitchedOffAndBothHooksReport) {
  toolkit::waitFor(main());

  EXPECT_TRUE(kit_->initialized);
  EXPECT_TRUE(kit_->backgroundHandlerSet);
  EXPECT_EQ(kit_->collectionSwitches, std::vector<bool>{false});

  toolkit::reportFrameworkError({nullptr, "boom", "while painting HomeView"});
  toolkit::reportUncaughtError(std::make_exception_ptr(std::runtime_error("lost")));
  EXPECT_EQ(kit_->fatalReports,
            (std::vector<std::string>{"fatal: boom / while painting HomeView", "fatal: lost"}));
}

TEST_F(StartupTest, StoredCrashConsentIsApplied) {
  auto store = toolkit::waitFor(PreferencesStore::instance());
  ASSERT_TRUE(toolkit::waitFor(store->setBool(prefs::kCrashConsent, true)));

  toolkit::waitFor(main());

  EXPECT_EQ(kit_->collectionSwitches, std::vector<bool>{true});
}

// The failure may cost crash reporting only. The handler, the consent and the hooks come after the
// throw and are skipped, while orientation, style and configuration, set later in main(), are as
// in another start.
TEST_F(StartupTest, FailedKitInitialisationLeavesHooksUninstalledAndTheRestOfStartUpUnchanged) {
  kit_->failInitialization = true;
  std::vector<std::string> printed;
  toolkit::DebugPrintCapture capture([&](std::string_view line) { printed.emplace_back(line); });

  toolkit::waitFor(main());

  EXPECT_FALSE(kit_->backgroundHandlerSet);
  EXPECT_TRUE(kit_->collectionSwitches.empty());
  EXPECT_EQ(chrome_->orientationRequests, std::vector<std::vector<toolkit::DeviceOrientation>>{kPortrait});
  EXPECT_EQ(chrome_->styles.size(), 1u);
  EXPECT_TRUE(AppConfig::isSet());

  // Without the hooks the toolkit reports in its own way and nothing is sent.
  toolkit::reportFrameworkError({nullptr, "boom", "while painting HomeView"});
  EXPECT_TRUE(kit_->fatalReports.empty());
  EXPECT_FALSE(printed.empty());
}

struct TvCase {
  const char* name;
  std::optional<std::vector<std::string>> features;
  bool tv;
};

class TvDetectionTest : public StartupTest, public testing::WithParamInterface<TvCase> {};

// The two expectations are opposites: a TV gets no orientation request, another device exactly
// one.
TEST_P(TvDetectionTest, DeviceFeaturesDecideTvAndTheOrientationLock) {
  useDeviceFeatures(GetParam().features);

  toolkit::waitFor(main());

  EXPECT_EQ(isTvDevice(), GetParam().tv);
  EXPECT_EQ(chrome_->orientationRequests.size(), GetParam().tv ? 0u : 1u);
}

// The leanback feature stands second in its list, so looking at the first entry alone would not
// find it. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Features, TvDetectionTest,
    testing::Values(TvCase{"NoFeatureList", std::nullopt, false},
                    TvCase{"EmptyList", std::vector<std::string>{}, false},
                    TvCase{"OtherFeatures", std::vector<std::string>{"android.hardware.touchscreen"}, false},
                    TvCase{"Leanback", std::vector<std::string>{"android.hardware.wifi", "android.software.leanback"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, AppConfigComesFromTheConfigurationFileOnce) {
  toolkit::waitFor(main());

  EXPECT_EQ(AppConfig::apiBaseUrl(), "https://127.0.0.1:1/api/v1");
  EXPECT_EQ(AppConfig::appVersion(), "1.0.1");
  EXPECT_THROW(AppConfig::set({}), AppConfigError);
}

// The error has to leave main(), because the caller prints its text, and that text must name the
// file. isSet() stays false since loadConfigFile throws before AppConfig::set is entered.
TEST_F(StartupTest, MissingConfigurationFileStopsStartUpWithItsPath) {
  QFile::remove(configPath());
  try {
    toolkit::waitFor(main());
    FAIL() << "expected a ConfigFileError";
  } catch (const ConfigFileError& error) {
    EXPECT_NE(std::string(error.what()).find(configPath().toStdString()), std::string::npos);
  }
  EXPECT_FALSE(AppConfig::isSet());
}

// EXPECT_EQ marks the types shared by the whole app, EXPECT_NE those made anew at each lookup.
// Both pointers of a comparison are alive at once, so a new object cannot pass for the old one by
// reusing its address.
TEST_F(StartupTest, ServicesAreSingletonsMadeAtTheirFirstLookupAfterTheConfigurationIsSet) {
  toolkit::waitFor(main());

  ServiceLocator& locator = serviceLocator();
  EXPECT_EQ(locator.get<TokenStore>(), locator.get<TokenStore>());
  EXPECT_EQ(locator.get<ApiClient>(), locator.get<ApiClient>());
  EXPECT_EQ(locator.get<VpnPlatformService>(), locator.get<VpnPlatformService>());
  EXPECT_EQ(locator.get<AuthRepository>(), locator.get<AuthRepository>());
  EXPECT_NE(locator.get<AuthBloc>(), locator.get<AuthBloc>());
  EXPECT_NE(locator.get<ServerListBloc>(), locator.get<ServerListBloc>());
  EXPECT_EQ(locator.get<AccountApi>(), locator.get<AccountApi>());
  EXPECT_EQ(locator.get<AccountRepository>(), locator.get<AccountRepository>());
  EXPECT_NE(locator.get<SettingsBloc>(), locator.get<SettingsBloc>());
  EXPECT_EQ(locator.get<ConnectionBloc>(), locator.get<ConnectionBloc>());
  EXPECT_EQ(locator.get<ThemeBloc>(), locator.get<ThemeBloc>());
  EXPECT_EQ(locator.get<LocaleBloc>(), locator.get<LocaleBloc>());
  EXPECT_EQ(locator.get<SupportChatApi>(), locator.get<SupportChatApi>());
}

// With nothing stored and no notification to open, the root itself sends the router to "/", where
// the splash screen is on top.
TEST_F(StartupTest, StartUpEndsByHandingTheRootViewToTheEngine) {
  toolkit::waitFor(main());

  const auto* root = qobject_cast<const AppRoot*>(host_.root());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->router().location(), "/");
  // The router shown is the one registered, the same at every lookup.
  const auto appRouter = serviceLocator().get<AppRouter>();
  EXPECT_EQ(appRouter, serviceLocator().get<AppRouter>());
  EXPECT_EQ(&root->router(), appRouter->router().get());
  EXPECT_NE(qobject_cast<SplashScreen*>(root->router().navigator().top()->page()), nullptr);
  EXPECT_EQ(serviceLocator().get<ThemeBloc>()->state(), ThemeMode::system);
  EXPECT_EQ(serviceLocator().get<LocaleBloc>()->state(), std::nullopt);
}

// Both flags are read straight after main() ends, with no further wait. killSwitch takes the false
// the backend sent; splitTunneling, which the test does not set there, counts as enabled.
TEST_F(StartupTest, StartUpEndsOnlyAfterTheBackendsFeatureFlagsArrived) {
  testbed::TestbedBackend backend;
  backend.setFeatureFlags({{"killSwitch", false}});
  writeConfig(R"({"apiBaseUrl": ")" + backend.baseUrl() + R"(", "signingKey": ")" + backend.signingKey() +
              R"(", "certificatePins": [")" + backend.certificatePin() +
              R"("], "websiteUrl": "https://127.0.0.1:1", "speedTestUrl": "https://127.0.0.1:1",)"
              R"( "resolverAddress": "127.0.0.1"})");

  toolkit::waitFor(main());

  EXPECT_FALSE(isFeatureEnabled("killSwitch"));
  EXPECT_TRUE(isFeatureEnabled("splitTunneling"));
}

// Two listeners, for foreground and opened messages, and one query for the push that started the
// app. That query answers nullopt, so the navigator keeps its single page at "/".
TEST_F(StartupTest, ANormalStartWiresTheNotificationsAndOpensNoRoute) {
  toolkit::NotificationServerStandIn server;
  ASSERT_TRUE(server.isServing()) << server.errors().toStdString();
  toolkit::setLocalNotifications(std::make_shared<toolkit::FreedesktopNotifications>(server.connection()));
  const auto push = std::make_shared<IdlePushMessaging>();
  toolkit::setPushMessaging(push);

  toolkit::waitFor(main());

  EXPECT_EQ(push->listeners, 2);
  EXPECT_EQ(push->initialQueries, 1);
  const auto* root = qobject_cast<const AppRoot*>(host_.root());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->router().location(), "/");
  EXPECT_EQ(root->router().navigator().depth(), 1);
}

// No notification server was started on this private bus, so the local set-up fails first. Zero
// listeners and zero queries show that the push wiring is then skipped, while main() still hands
// over the root.
TEST_F(StartupTest, AFailingNotificationSetUpLeavesTheAppStartingWithoutPushListeners) {
  toolkit::ui::PrivateSessionBus emptyBus;
  ASSERT_TRUE(emptyBus.isRunning());
  toolkit::setLocalNotifications(std::make_shared<toolkit::FreedesktopNotifications>(emptyBus.connection()));
  const auto push = std::make_shared<IdlePushMessaging>();
  toolkit::setPushMessaging(push);

  toolkit::waitFor(main());

  EXPECT_EQ(push->listeners, 0);
  EXPECT_EQ(push->initialQueries, 0);
  const auto* root = qobject_cast<const AppRoot*>(host_.root());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->router().location(), "/");
}

// Needs the reset in SetUp: a configuration left by an earlier test would make this read succeed.
TEST_F(StartupTest, ReadingAppConfigBeforeItIsSetFailsAtOnce) {
  EXPECT_THROW(AppConfig::apiBaseUrl(), AppConfigError);
}

}  // namespace
}  // namespace morvane
