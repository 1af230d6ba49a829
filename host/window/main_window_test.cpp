#include "host/window/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <thread>

#include "host/window/tests/fake_tray_shell.h"
#include "host/window/tests/window_test_support.h"
#include "host/window/tray_status.h"
#include "host/window/window_geometry.h"

namespace morvane::host {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  // Creates the window over the stand-in app module, with the fake tray.
  QWidget* Open(std::vector<std::string> arguments, HostPlugins plugins = {}) {
    window_ =
        std::make_unique<MainWindow>(EngineProject{WINDOW_TEST_DATA_FOLDER, std::move(arguments)},
                                     std::move(plugins), MakeFakeTray(tray_));
    EXPECT_TRUE(window_->Create(kWindowTitle, {10, 10}, {430, 820}));
    return window_->GetHandle();
  }

  // Waits for the first show, so that a close or minimise in a test acts on a visible window and
  // the start-up show is already spent.
  QWidget* OpenShown() {
    QWidget* window = Open({});
    SpinUntil([&] { return window->isVisible(); });
    return window;
  }

  // Declared before window_ and so destroyed after it: the fake shell and the logging plug-in
  // write to it while the window goes down.
  TrayRecord tray_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, ShowsWithTheFirstFrameAroundTheAppsRootView) {
  // The empty third argument leaves the trailing "|" in the name looked up below.
  QWidget* window = Open({"--autoconnect", "two words", ""});
  EXPECT_FALSE(window->isVisible());

  // The frame follows the hand-over at once; the fallback would take seconds.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Morvane VPN");
  QWidget* root = window->findChild<QWidget*>("--autoconnect|two words|");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->isVisible());
}

TEST_F(MainWindowTest, ShowsEvenWhenTheAppHandsOverNoRootView) {
  QWidget* window = Open({"--no-root-view"});
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->isVisible());

  // No frame comes, so this waits for the timer of kShowWithoutFrameAfter, two seconds.
  SpinUntil([&] { return window->isVisible(); });
}

TEST_F(MainWindowTest, TakesItsSizeFromTheScreensWorkArea) {
  QWidget* window = Open({});
  const QRect workArea = window->screen()->availableGeometry();
  // Worked out from the work area of the window's own screen, so the test is not tied to one
  // screen size.
  const PixelRect expected =
      InitialWindowRect(kInitialWindowSize, kFallbackWindowOrigin, kUnitDpi,
                        PixelRect{workArea.x(), workArea.y(), workArea.width(), workArea.height()});
  EXPECT_EQ(window->geometry(), QRect(expected.x, expected.y, expected.width, expected.height));
  EXPECT_EQ(window->minimumSize(), QSize(380, 640));
}

// True once the stand-in app has run its entry: its root view then exists.
bool AppHasRun(const QString& rootViewName) {
  // Searches the whole program's widgets, as Open has not yet returned a window when the plug-ins
  // ask.
  const QWidgetList widgets = QApplication::allWidgets();
  return std::any_of(widgets.begin(), widgets.end(),
                     [&](QWidget* widget) { return widget->objectName() == rootViewName; });
}

TEST_F(MainWindowTest, RegistersThePluginsInOrderBeforeTheAppRuns) {
  // "Idle" has no registering function and must leave no entry. Each note looks for the root view
  // at the moment it is called, which tells registration before the run from registration after
  // it.
  std::vector<std::string> order;
  auto note = [&order](const std::string& name) {
    order.push_back(name + (AppHasRun("order") ? " after the app ran" : " before the app ran"));
  };
  HostPlugins plugins{
      .toolkitPlugins = {{"First", [&](toolkit::PluginRegistrar&) { note("First"); }},
                         {"Idle", {}},
                         {"Second", [&](toolkit::PluginRegistrar&) { note("Second"); }}},
      .registerVpnPlugin = [&](toolkit::PluginRegistrar&) { note("VpnPlugin"); },
  };
  QWidget* window = Open({"order"}, std::move(plugins));

  EXPECT_EQ(order,
            (std::vector<std::string>{"First before the app ran", "Second before the app ran",
                                      "VpnPlugin before the app ran"}));
  EXPECT_TRUE(AppHasRun("order"));
  EXPECT_NE(window->findChild<QWidget*>("order"), nullptr);
}

TEST_F(MainWindowTest, TheAppsCallsReachTheVpnPlugin) {
  HostPlugins plugins{
      .toolkitPlugins = {},
      .registerVpnPlugin =
          [](toolkit::PluginRegistrar& registrar) {
            // The app adds the answer to its root view's name, so a missing handler would leave
            // "pong" out.
            registrar.Messenger().SetMessageHandler(
                "window_test/ping", [](std::vector<uint8_t>, toolkit::BinaryReply reply) {
                  reply({'p', 'o', 'n', 'g'});
                });
          },
  };
  QWidget* window = Open({"--ping"}, std::move(plugins));
  SpinUntil([&] { return window->isVisible(); });
  EXPECT_NE(window->findChild<QWidget*>("--ping|reply:pong"), nullptr);
}

TEST_F(MainWindowTest, TheToolkitPluginsKeepTheirOrder) {
  std::vector<std::string> names;
  for (const PluginRegistration& plugin : ToolkitPlugins()) names.push_back(plugin.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ConnectivityPlugin", "PushCrashCorePlugin",
                                             "SecureStoragePlugin", "LocalAuthenticationPlugin",
                                             "UrlLauncherPlugin"}));
}

TEST_F(MainWindowTest, AddsTheTrayIconWithTheShieldAndTheProgramsName) {
  QWidget* window = Open({});
  EXPECT_TRUE(tray_.shown);
  EXPECT_EQ(tray_.addedTip, "Morvane VPN");
  EXPECT_EQ(tray_.iconSizes, QList<QSize>{QSize(256, 256)});
  EXPECT_EQ(window->windowIcon().availableSizes(), QList<QSize>{QSize(256, 256)});
  EXPECT_NE(activeTrayIcon.load(), nullptr);
}

TEST_F(MainWindowTest, CloseHidesTheWindowAndKeepsTheTrayIcon) {
  QWidget* window = OpenShown();
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->isMinimized());
  EXPECT_EQ(window_->GetHandle(), window);
  EXPECT_TRUE(tray_.shown);
}

TEST_F(MainWindowTest, OpenADoubleClickAndTheIconsActivationBringTheWindowBack) {
  QWidget* window = OpenShown();
  window->close();
  ASSERT_TRUE(UserChooses(tray_, kOpenCommand));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->isVisible());

  // Each event is tried on a hidden and then on a minimised window, as ShowAndRaise has to undo
  // both.
  for (const TrayEvent event : {TrayEvent::DoubleClick, TrayEvent::Activate}) {
    window->close();
    ASSERT_TRUE(UserActivates(tray_, event));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());

    window->showMinimized();
    ASSERT_TRUE(UserActivates(tray_, event));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
  }
}

TEST_F(MainWindowTest, OtherClicksDoNothingAndARightClickOpensTheMenu) {
  QWidget* window = OpenShown();
  window->close();
  ASSERT_TRUE(UserActivates(tray_, TrayEvent::Other));
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(tray_.menusShown, 0);

  ASSERT_TRUE(UserActivates(tray_, TrayEvent::ContextMenu));
  QCoreApplication::processEvents();
  EXPECT_EQ(tray_.menusShown, 1);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, WithTheTrayRefusedCloseMinimisesInsteadOfHiding) {
  // Set before the window is created, because OnCreate adds the icon.
  tray_.refuse = true;
  QWidget* window = OpenShown();
  EXPECT_EQ(activeTrayIcon.load(), nullptr);

  window->close();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isMinimized());

  // With activeTrayIcon null the status has no icon to go to, and no tip may be recorded.
  UpdateTrayStatus("connected", "Frankfurt", 0, 0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(tray_.tips.empty());
}

TEST_F(MainWindowTest, ATipSetOnAWorkerThreadReachesTheTrayOnTheGuiThread) {
  Open({});
  // The worker has ended before the loop turns, so the tip has to wait as an event for this
  // thread. 2048 gives "2 KB/s" and 1572864 gives "1.5 MB/s".
  std::thread worker([] { UpdateTrayStatus("connected", "Z\xc3\xbcrich", 2048, 1572864); });
  worker.join();
  SpinUntil([&] { return !tray_.tips.empty(); });

  ASSERT_EQ(tray_.tips.size(), 1u);
  EXPECT_EQ(tray_.tips[0].text, QString::fromUtf8("Morvane VPN — Zürich\n↓ 2 KB/s    ↑ 1.5 MB/s"));
  EXPECT_EQ(tray_.tips[0].thread, std::this_thread::get_id());
}

TEST_F(MainWindowTest, SeveralTipsBeforeOneIsAppliedAllShowTheLatest) {
  Open({});
  UpdateTrayStatus("connecting", "", 0, 0);
  UpdateTrayStatus("connected", "Oslo", 0, 0);
  UpdateTrayStatus("disconnecting", "Oslo", 0, 0);
  EXPECT_TRUE(tray_.tips.empty());

  QCoreApplication::processEvents();
  ASSERT_FALSE(tray_.tips.empty());
  // How many refreshes run is left open; what counts is that none shows an older status.
  for (const TrayRecord::AppliedTip& tip : tray_.tips) {
    EXPECT_EQ(tip.text, QString::fromUtf8("Morvane VPN — Disconnecting…"));
  }
}

TEST_F(MainWindowTest, ALongTipIsCutAt127Units) {
  Open({});
  const std::string longName(200, 'n');
  UpdateTrayStatus("connected", longName, 0, 0);
  QCoreApplication::processEvents();

  ASSERT_EQ(tray_.tips.size(), 1u);
  // The full tip comes from TrayStatusTip itself, so the cut is tested here and not the wording.
  const QString full = QString::fromStdU16String(TrayStatusTip("connected", longName, 0, 0));
  EXPECT_EQ(tray_.tips[0].text, full.left(127));
}

TEST_F(MainWindowTest, AStatusSetWhileThePluginsRegisterNeverReachesTheTip) {
  HostPlugins plugins{.toolkitPlugins = {}, .registerVpnPlugin = [](toolkit::PluginRegistrar&) {
                        // Registration comes before activeTrayIcon is set, so this status is
                        // dropped and not kept for later. The second update below shows that tips
                        // do arrive from then on.
                        UpdateTrayStatus("connecting", "Oslo", 0, 0);
                      }};
  Open({}, std::move(plugins));
  QCoreApplication::processEvents();
  EXPECT_TRUE(tray_.tips.empty());

  UpdateTrayStatus("connected", "Oslo", 0, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(tray_.tips.size(), 1u);
}

// Counts the font-change events a widget receives.
class FontChangeCounter final : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ApplicationFontChange) ++count;
    // False lets the event go on to the widget; the filter only counts.
    return false;
  }
};

TEST_F(MainWindowTest, AFontChangeReloadsTheAppsFontsOnce) {
  QWidget* window = Open({"root"});
  SpinUntil([&] { return window->isVisible(); });
  QWidget* root = window->findChild<QWidget*>("root");
  ASSERT_NE(root, nullptr);
  FontChangeCounter counter;
  root->installEventFilter(&counter);

  QEvent fontChange(QEvent::ApplicationFontChange);
  // Sent to the window alone, so the one event counted at the root view comes from the reload. A
  // second reload would make it two.
  QCoreApplication::sendEvent(window, &fontChange);
  EXPECT_EQ(counter.count, 1);
}

TEST_F(MainWindowTest, DestroyedWithoutQuitItReleasesThePluginsBeforeTheTrayIcon) {
  Open({},
       HostPlugins{.toolkitPlugins = {}, .registerVpnPlugin = RegisterLoggingPlugin(tray_.log)});
  // No quit command: the destructor alone has to release the plug-ins while the tray shell still
  // exists.
  window_.reset();

  EXPECT_EQ(tray_.log,
            (std::vector<std::string>{"tray icon added", "plugin destroyed before the window",
                                      "tray shell destroyed"}));
  EXPECT_EQ(activeTrayIcon.load(), nullptr);
  EXPECT_EQ(FindMainWindowWidget(), nullptr);
}

// Sets tips from its own thread until it is destroyed, as the statistics
// thread does while connected.
class TickingPlugin final : public toolkit::Plugin {
 public:
  TickingPlugin()
      : thread_([this] {
          while (running_) {
            UpdateTrayStatus("connected", "Oslo", 1024, 1024);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  ~TickingPlugin() override {
    // After the join no more updates come from this plug-in, so what it reports to may go.
    running_ = false;
    thread_.join();
  }

 private:
  // Declared before thread_, so that it is set when the thread starts to read it.
  std::atomic<bool> running_{true};
  std::thread thread_;
};

TEST_F(MainWindowTest, QuitWhileTipsFlowEndsCleanly) {
  Open({}, HostPlugins{.toolkitPlugins = {},
                       .registerVpnPlugin = [](toolkit::PluginRegistrar& registrar) {
                         registrar.AddPlugin(std::make_unique<TickingPlugin>());
                       }});
  // A first tip proves that the thread is running when Quit arrives.
  SpinUntil([&] { return !tray_.tips.empty(); });
  ASSERT_TRUE(UserChooses(tray_, kQuitCommand));
  SpinUntil([&] { return window_->GetHandle() == nullptr; });

  EXPECT_FALSE(tray_.shown);
  EXPECT_EQ(activeTrayIcon.load(), nullptr);
  // Turns the loop once more, so that refresh events still queued are handled with the window
  // gone.
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace morvane::host
