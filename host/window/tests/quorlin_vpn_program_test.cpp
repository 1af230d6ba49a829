/*
 * Drives a connect and a quit through RunQuorlin and checks that nothing of the tunnel outlives
 * the program. One test brings up a saved tunnel with --autoconnect; the other connects from a
 * document named on the command line and is ended in three ways. A Script polls from inside the
 * event loop, takes its readings while the tunnel is up and only then quits. Readings are taken
 * again once RunQuorlin has returned, and the two sets belong together: finding no core afterwards
 * means something only if there was one before.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <QElapsedTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/connection/tunnel_config_document.h"
#include "app/update/updater.h"
#include "host/platform/firewall.h"
#include "host/vpn_plugin/app_data_folder.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/vpn_plugin/tests/scratch_home.h"
#include "host/vpn_plugin/testing/namespace_elevation.h"
#include "host/vpn_plugin/testing/patient_waits.h"
#include "host/vpn_plugin/testing/test_network.h"
#include "host/vpn_plugin/vpn_plugin.h"
#include "host/window/command_line.h"
#include "host/window/quorlin_main.h"
#include "host/window/tests/fake_tray_shell.h"
#include "host/window/tests/window_test_support.h"
#include "host/window/tray_status.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"

namespace morvane::host {
namespace {

using Json = nlohmann::ordered_json;
using nimbrel::testing::AdapterExists;
using nimbrel::testing::AdapterIsUp;
using testing::CoreChildren;
using testing::kTunnelAdapter;

const std::filesystem::path kCore = MORVANE_NIMBREL_PATH;
constexpr qint64 kPatienceMs = 60'000;

// The document the app sends for a connect answer of the testbed's kind.
std::string AppDocument() {
  const Json answer{{"connectionId", "5d0c9a52-0000-4000-8000-0000000a11ce"},
                    {"nodeId", "de-fra-1"},
                    {"nodeName", "Frankfurt 1"},
                    {"nodeCountry", "DE"},
                    {"protocol", "vless_reality"},
                    {"serverAddress", "127.0.0.1"},
                    {"serverPort", 443},
                    {"uuid", "0c5e3f1a-program-test-uuid-77d2"},
                    {"flow", "xtls-rprx-vision"},
                    {"sni", "www.example.com"},
                    {"publicKey", "programTestPublicKeyBase64Text"},
                    {"shortId", "a11ce0ff"}};
  return buildTunnelConfigJson(answer, false);
}

// The outcome of the stand-in app's connect, once its root view shows it.
std::optional<QString> ConnectReply() {
  QWidget* window = FindMainWindowWidget();
  if (window == nullptr) return std::nullopt;
  const QString marker = QStringLiteral("|reply:");
  for (const QWidget* child : window->findChildren<QWidget*>()) {
    // The view's object name carries the reply at its end. In "--lang|de|reply:success" the marker
    // is found at 9 and is 7 long, so the text from 16 on, "success", is returned. The last match
    // is taken because earlier text could contain the marker too.
    const qsizetype at = child->objectName().lastIndexOf(marker);
    if (at >= 0) return child->objectName().mid(at + marker.size());
  }
  return std::nullopt;
}

// The program with the real VPN plug-in and the stand-in core, in a network
// namespace and a home of the test's own. As root only.
class QuorlinVpnProgramTest : public ::testing::Test {
 protected:
  // The network comes first, as the elevation is built with its name. When it can't be entered the
  // test is skipped and the other members stay null. The clock starts last, so the set-up does not
  // use up the patience.
  void SetUp() override {
    std::string whyNot;
    network_ = testing::TestNetwork::Enter(whyNot);
    if (!network_) GTEST_SKIP() << whyNot;
    home_ = std::make_unique<testing::ScratchHome>();
    elevation_ = std::make_unique<testing::NamespaceElevation>(network_->name());
    clock_.start();
  }

  void TearDown() override {
    // RunQuorlin sets this process-wide flag from its arguments, and it would carry over into the
    // next test.
    autoConnectAtStart = false;
    // Null when SetUp skipped before making it.
    if (elevation_) {
      EXPECT_EQ(elevation_->Refused(), 0) << "starts outside the test's network namespace";
    }
  }

  ProgramParts Parts(TrayRecord& tray) {
    // The plug-in gets a bare pointer to the elevation, which the fixture keeps; the parts must
    // not be used after the fixture is gone.
    HostPlugins plugins{.toolkitPlugins = {}, .registerVpnPlugin = [this](toolkit::PluginRegistrar& registrar) {
                          RegisterVpnPlugin(registrar, {.corePath = kCore,
                                                        .elevation = elevation_.get(),
                                                        .network = nullptr,
                                                        .tunDriver = {},
                                                        .coreWaits = testing::kPatientCoreWaits,
                                                        .adapterTimeout = testing::kPatientAdapterTimeout});
                        }};
    return {WINDOW_TEST_DATA_FOLDER, std::move(plugins), MakeFakeTray(tray)};
  }

  bool OutOfPatience() const { return clock_.elapsed() > kPatienceMs; }

  // Destroyed in reverse order, so the elevation goes before the network whose name it was given.
  std::unique_ptr<testing::TestNetwork> network_;
  std::unique_ptr<testing::ScratchHome> home_;
  std::unique_ptr<testing::NamespaceElevation> elevation_;
  QElapsedTimer clock_;
};

TEST_F(QuorlinVpnProgramTest, StartedWithAutoconnectTheSavedTunnelComesUpByItselfAndQuitTakesItDown) {
  std::filesystem::create_directories(home_->lastConfig().parent_path());
  // The document is stored as a string inside the outer JSON, not as a nested object. The
  // temporary stream closes at the end of the statement, so the file is complete before the
  // program reads it.
  std::ofstream(home_->lastConfig()) << Json{{"config", AppDocument()}, {"serverName", "Saved"}}.dump();
  // The statistics thread's first tick: the connect has run to its end.
  const QString connectedTip = QString::fromStdU16String(TrayStatusTip("connected", "Saved", 0, 0));
  TrayRecord tray;
  std::size_t coresWhileUp = 0;
  bool coreConfigWhileUp = false;
  Script script([&] {
    // Ends a run whose tunnel never comes up after 60 seconds, instead of polling forever.
    if (OutOfPatience()) return Fail();
    const bool tipShown = std::any_of(tray.tips.begin(), tray.tips.end(),
                                      [&](const TrayRecord::AppliedTip& tip) { return tip.text == connectedTip; });
    // Both are needed: the adapter can be up before the connect has finished and the tip is set.
    if (!AdapterIsUp(kTunnelAdapter) || !tipShown) return false;
    coresWhileUp = CoreChildren(kCore).size();
    // Read while connected, so that the file's absence at the end shows it was removed and not
    // that it was never written.
    coreConfigWhileUp = std::filesystem::exists(elevation_->LastCoreConfig());
    return UserChooses(tray, kQuitCommand) || Fail();
  });

  const int code = RunQuorlin({"--autoconnect"}, Parts(tray));

  // Looked at before anything else could end the core: the program did.
  const std::vector<pid_t> coresAfter = CoreChildren(kCore);
  const bool adapterAfter = AdapterExists(kTunnelAdapter);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(coresWhileUp, 1u);
  EXPECT_TRUE(coreConfigWhileUp);
  EXPECT_EQ(coresAfter.size(), 0u);
  EXPECT_FALSE(adapterAfter);
  EXPECT_EQ(testing::RoutesThrough(kTunnelAdapter), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(elevation_->LastCoreConfig()));
}

// How the program is ended: the tray's "Quit", a signal from the session, or
// the app once it has started an update's installer.
constexpr int kUpdateQuit = -1;

// The parameter is 0 for the tray, kUpdateQuit (-1) for the installer, and otherwise the signal to
// raise. Signal numbers are positive, so the three cannot clash.
class QuorlinVpnQuitTest : public QuorlinVpnProgramTest, public ::testing::WithParamInterface<int> {
 protected:
  bool Quit(TrayRecord& tray) {
    if (GetParam() == 0) return UserChooses(tray, kQuitCommand);
    if (GetParam() == kUpdateQuit) {
      // Gives no result to pass on; whether it worked shows in the run ending.
      quitForInstall();
      return true;
    }
    return raise(GetParam()) == 0;
  }
};

TEST_P(QuorlinVpnQuitTest, QuitWhileConnectedWithTheKillSwitchOnStopsTheCoreAndDisarmsBeforeExitingWithZero) {
  // Firewall rules belong to a network namespace, so the thread that asks about them must be in
  // the test's own.
  ASSERT_TRUE(network_->HoldsCallingThread());
  // With none in force beforehand, rules seen later come from this run.
  ASSERT_FALSE(testing::KillSwitchRulesInForce());
  const std::filesystem::path document = home_->dataFolder() / "document.json";
  std::ofstream(document) << AppDocument();
  TrayRecord tray;
  // Starts at the failing value, so a script that never gets as far as the reading cannot pass.
  bool armedWhileConnected = false;
  std::size_t coresWhileConnected = 0;
  Script script([&] {
    if (OutOfPatience()) return Fail();
    const std::optional<QString> reply = ConnectReply();
    // No reply yet means ask again; a reply other than "success" fails at once without waiting out
    // the patience.
    if (!reply) return false;
    if (*reply != QStringLiteral("success")) return Fail();
    // The namespace is checked again with the reading, since a thread that had left it would be
    // looking at other rules.
    armedWhileConnected = network_->HoldsCallingThread() && testing::KillSwitchRulesInForce();
    coresWhileConnected = CoreChildren(kCore).size();
    return Quit(tray) || Fail();
  });

  const int code = RunQuorlin({"--vpn-connect=" + document.string()}, Parts(tray));

  // Taken straight after the run and before the expectations, so they show the state the program
  // itself left.
  const std::vector<pid_t> coresAfter = CoreChildren(kCore);
  const bool armedAfter = testing::KillSwitchRulesInForce();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(armedWhileConnected);
  EXPECT_EQ(coresWhileConnected, 1u);
  EXPECT_EQ(coresAfter.size(), 0u);
  EXPECT_FALSE(armedAfter);
  EXPECT_FALSE(AdapterExists(kTunnelAdapter));
  // Looks at the record on disk as well as the live rules: the two are separate, and either could
  // be left behind alone.
  const std::optional<std::filesystem::path> folder = AppDataFolder();
  ASSERT_TRUE(folder);
  EXPECT_FALSE(platform::KillSwitchRulesRecorded(*folder)) << "the next run would take the rules as still in force";
}

INSTANTIATE_TEST_SUITE_P(Ways, QuorlinVpnQuitTest, ::testing::Values(0, SIGTERM, kUpdateQuit),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // The names end in tray, TERM and update.
                           if (info.param == kUpdateQuit) return std::string("update");
                           return std::string(info.param == 0 ? "tray" : sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace morvane::host
