/*
 * Runs RunQuorlin inside the test process with a fake tray and judges it by its exit code, the
 * order of the log entries and whether the window is gone. The call blocks in the event loop, so
 * where the loop is reached a Script made beforehand plays the user from within it. TrayRecord is
 * the state that script, fake tray and test plug-in share; it is declared before the run and read
 * after it.
 */
#include "host/window/quorlin_main.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include "host/window/command_line.h"
#include "host/window/tests/fake_tray_shell.h"
#include "host/window/tests/window_test_support.h"

namespace morvane::host {
namespace {

// `tray` must outlive the run: the fake shell keeps a reference to it and writes its last log
// entry from its destructor.
ProgramParts TestParts(TrayRecord& tray, HostPlugins plugins = {}) {
  return {WINDOW_TEST_DATA_FOLDER, std::move(plugins), MakeFakeTray(tray)};
}

TEST(RunQuorlinTest, QuitRemovesTheIconStopsThePluginsThenTheWindowAndEndsWithZero) {
  TrayRecord tray;
  Script script([&] {
    QWidget* window = FindMainWindowWidget();
    // Until the window shows, false puts the step off to a later call.
    if (window == nullptr || !window->isVisible()) return false;
    return UserChooses(tray, kQuitCommand) || Fail();
  });

  const int code = RunQuorlin(
      {}, TestParts(tray,
                    {.toolkitPlugins = {}, .registerVpnPlugin = RegisterLoggingPlugin(tray.log)}));

  EXPECT_EQ(code, 0);
  // Tray and plug-in write to one log, so a single comparison fixes the order between them as
  // well.
  EXPECT_EQ(tray.log, (std::vector<std::string>{"tray icon added", "tray icon removed",
                                                "plugin destroyed before the window",
                                                "tray shell destroyed"}));
  EXPECT_EQ(FindMainWindowWidget(), nullptr);
}

class QuitSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, QuitsAsTheTrayDoes) {
  TrayRecord tray;
  bool raised = false;
  Script script([&] {
    QWidget* window = FindMainWindowWidget();
    if (window == nullptr || !window->isVisible()) return false;
    // raise returns once the handler has run, and that only writes a byte. The quit itself comes
    // later, from the event loop, so the script can still finish normally.
    raised = raise(GetParam()) == 0;
    return true;
  });

  const int code = RunQuorlin(
      {}, TestParts(tray,
                    {.toolkitPlugins = {}, .registerVpnPlugin = RegisterLoggingPlugin(tray.log)}));

  EXPECT_TRUE(raised);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(tray.log, (std::vector<std::string>{"tray icon added", "tray icon removed",
                                                "plugin destroyed before the window",
                                                "tray shell destroyed"}));
  EXPECT_EQ(FindMainWindowWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // SIGTERM, for example, gives the test name ending in TERM.
                           return std::string(sigabbrev_np(info.param));
                         });

TEST(RunQuorlinTest, AClosedWindowLeavesTheProgramRunning) {
  TrayRecord tray;
  bool hiddenAfterClose = false;
  bool iconKept = false;
  int ticksAfterClose = 0;
  Script script([&] {
    QWidget* window = FindMainWindowWidget();
    // A missing window fails here instead of being waited for: closing must hide it, not destroy
    // it.
    if (window == nullptr) return Fail();
    // Zero means not closed yet. The call that closes the window counts as 1 and returns false, as
    // do 2, 3 and 4; the fifth chooses "Quit".
    if (ticksAfterClose == 0) {
      if (!window->isVisible()) return false;
      window->close();
      hiddenAfterClose = !window->isVisible();
      iconKept = tray.shown;
    }
    // The loop goes on turning after the close.
    if (++ticksAfterClose < 5) return false;
    return UserChooses(tray, kQuitCommand) || Fail();
  });

  EXPECT_EQ(RunQuorlin({}, TestParts(tray)), 0);
  EXPECT_TRUE(hiddenAfterClose);
  EXPECT_TRUE(iconKept);
}

// Needs no Script, because RunQuorlin returns 1 before it enters the event loop. The log holds no
// icon entries, since Add was never reached, but plug-in and tray shell are still destroyed in
// order.
TEST(RunQuorlinTest, AnEngineThatCannotStartEndsWithOne) {
  TrayRecord tray;
  ProgramParts parts{"/nonexistent/quorlin/data",
                     {.toolkitPlugins = {}, .registerVpnPlugin = RegisterLoggingPlugin(tray.log)},
                     MakeFakeTray(tray)};

  EXPECT_EQ(RunQuorlin({}, std::move(parts)), 1);
  EXPECT_EQ(FindMainWindowWidget(), nullptr);
  EXPECT_EQ(tray.log, (std::vector<std::string>{"plugin destroyed before the window",
                                                "tray shell destroyed"}));
}

TEST(RunQuorlinTest, TheSwitchIsSetBeforeThePluginIsMadeAndTheArgumentsReachTheAppUnchanged) {
  struct Case {
    std::vector<std::string> arguments;
    bool autoConnect;
    const char* rootViewName;
  };
  const Case cases[] = {
      {{"--autoconnect"}, true, "--autoconnect"},
      {{"--lang", "de", "--autoconnect", ""}, true, "--lang|de|--autoconnect|"},
      {{"--AutoConnect"}, false, "--AutoConnect"},
      {{"--autoconnect=1"}, false, "--autoconnect=1"},
      {{"-autoconnect"}, false, "-autoconnect"},
  };
  for (const Case& c : cases) {
    TrayRecord tray;
    // Starts as the opposite of what is expected, so a plug-in callback that never runs fails the
    // test.
    bool seenByPlugin = !c.autoConnect;
    bool rootViewFound = false;
    Script script([&] {
      QWidget* window = FindMainWindowWidget();
      if (window == nullptr || !window->isVisible()) return false;
      rootViewFound = window->findChild<QWidget*>(c.rootViewName) != nullptr;
      return UserChooses(tray, kQuitCommand) || Fail();
    });
    HostPlugins plugins{.toolkitPlugins = {}, .registerVpnPlugin = [&](toolkit::PluginRegistrar&) {
                          seenByPlugin = autoConnectAtStart;
                        }};

    EXPECT_EQ(RunQuorlin(c.arguments, TestParts(tray, std::move(plugins))), 0) << c.rootViewName;
    EXPECT_EQ(seenByPlugin, c.autoConnect) << c.rootViewName;
    EXPECT_TRUE(rootViewFound) << c.rootViewName;
  }
  // The flag is process-wide and outlives RunQuorlin; later tests start from false.
  autoConnectAtStart = false;
}

}  // namespace
}  // namespace morvane::host
