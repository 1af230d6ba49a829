#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/platform/firewall.h"
#include "host/vpn_plugin/app_data_folder.h"
#include "host/vpn_plugin/config_rewrite/tun_settings.h"
#include "host/vpn_plugin/kill_switch.h"
#include "host/vpn_plugin/testing/plugin_fixture.h"
#include "host/window/tray_status.h"
#include "testbed/tunnel_core/testing/network_namespace.h"

// What outlives one run of the plug-in: kill-switch rules an earlier run
// left in force, and the tear-down at quit.

namespace morvane::host {
namespace {

using nimbrel::testing::AdapterExists;
using testing::Eventually;
using testing::KillSwitchRulesInForce;
using testing::kTunnelAdapter;
using testing::kNft;
using testing::RunningCores;
using Answer = testing::NamespaceElevation::Answer;

constexpr char kRecordFile[] = "kill_switch_armed";

class LeftoverRulesTest : public testing::PluginTest {
 protected:
  // What an earlier run leaves when the user dismissed its prompt to remove
  // the rules at quit: the rules, and the record that they are in force.
  void LeaveRulesBehind() {
    {
      KillSwitch earlier(TunSettings{}, elevation(), AppDataFolder());
      ASSERT_TRUE(earlier.Arm(MORVANE_NIMBREL_PATH, testing::RemoteServer::kAddress, serverPort()));
      elevation().SetAnswer(kNft, Answer::Decline);
    }
    elevation().SetAnswer(kNft, Answer::Run);
    ASSERT_TRUE(KillSwitchRulesInForce());
    ASSERT_TRUE(std::filesystem::exists(DataFolder() / kRecordFile));
  }
};

class VpnPluginLeftoverRulesTest : public LeftoverRulesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(VpnPluginLeftoverRulesTest, AreRemovedByTheNextConnectOrDisconnectWhileTheKillSwitchIsOff) {
  ASSERT_NO_FATAL_FAILURE(LeaveRulesBehind());
  ASSERT_NO_FATAL_FAILURE(StartPlugin());
  const int runs = elevation().Starts(kNft);
  if (GetParam() == "connect") {
    ASSERT_EQ(Connect(Document()).line, "reply:null");
    // The tunnel is not the only way out any more.
    EXPECT_GT(testing::EchoThroughTunnel(200), 0u);
  } else {
    ASSERT_EQ(Disconnect().line, "reply:null");
  }
  EXPECT_FALSE(KillSwitchRulesInForce());
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / kRecordFile));
  EXPECT_EQ(elevation().Starts(kNft) - runs, 1);

  // Gone, they are not looked for again.
  ASSERT_EQ(Disconnect().line, "reply:null");
  EXPECT_EQ(elevation().Starts(kNft) - runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Sequences, VpnPluginLeftoverRulesTest, ::testing::Values("connect", "disconnect"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The way back from a blocked machine: rules in force without a running
// core refuse the backend request that every fresh connect begins with.
class VpnPluginWayBackTest : public LeftoverRulesTest {
 protected:
  std::string Prepare() { return client().Call("prepare").line; }
};

TEST_F(VpnPluginWayBackTest, PrepareRemovesTheRulesOfAnEarlierRunAndTheConnectArmsThemAgain) {
  ASSERT_NO_FATAL_FAILURE(LeaveRulesBehind());
  ASSERT_NO_FATAL_FAILURE(StartPlugin());
  SetKillSwitch(true);
  // While nobody connects, they stay.
  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(KillSwitchRulesInForce());

  EXPECT_EQ(Prepare(), "reply:true");
  EXPECT_FALSE(KillSwitchRulesInForce());
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / kRecordFile));
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  EXPECT_TRUE(KillSwitchRulesInForce());
}

TEST_F(VpnPluginWayBackTest, PrepareRemovesTheRulesThatASwitchWhoseCoreFailedKept) {
  ASSERT_NO_FATAL_FAILURE(StartPlugin());
  SetKillSwitch(true);
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  elevation().SetAnswer(MORVANE_NIMBREL_PATH, Answer::Decline);
  ASSERT_EQ(SwitchServer(Document()).code, "UAC_CANCELLED");
  elevation().SetAnswer(MORVANE_NIMBREL_PATH, Answer::Run);
  ASSERT_FALSE(IsRunning());
  EXPECT_TRUE(KillSwitchRulesInForce());

  EXPECT_EQ(Prepare(), "reply:true");
  EXPECT_FALSE(KillSwitchRulesInForce());
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  EXPECT_TRUE(KillSwitchRulesInForce());
}

TEST_F(VpnPluginWayBackTest, PrepareLeavesTheRulesOfARunningCore) {
  ASSERT_NO_FATAL_FAILURE(StartPlugin());
  SetKillSwitch(true);
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  const int runs = elevation().Starts(kNft);
  EXPECT_EQ(Prepare(), "reply:true");
  EXPECT_TRUE(KillSwitchRulesInForce());
  EXPECT_EQ(elevation().Starts(kNft), runs);
}

TEST_F(VpnPluginWayBackTest, QuittingRemovesTheRulesOfTheRecordAlsoWhenThisRunNeverArmedThem) {
  ASSERT_NO_FATAL_FAILURE(LeaveRulesBehind());
  ASSERT_NO_FATAL_FAILURE(StartPlugin());
  ShutDownPlugin();
  EXPECT_FALSE(KillSwitchRulesInForce());
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / kRecordFile));
}

// An arm whose run is still going when its wait ends: the connect fails,
// and the run may yet put the rules in force.
class VpnPluginSlowArmTest : public VpnPluginWayBackTest {
 protected:
  void SetUp() override {
    VpnPluginWayBackTest::SetUp();
    if (IsSkipped()) return;
    // However short the arm's wait: the held run goes on only once it is
    // over. Nothing else here waits for an arm.
    ASSERT_NO_FATAL_FAILURE(
        StartPlugin({.firewallWaits = {.arm = std::chrono::milliseconds(100), .disarm = testing::kHostPatience}}));
    SetKillSwitch(true);
    elevation().SetAnswer(kNft, Answer::Hold);
    ASSERT_EQ(Connect(Document()).code, "FIREWALL_FAILED");
    elevation().SetAnswer(kNft, Answer::Run);
  }
};

TEST_F(VpnPluginSlowArmTest, IsRecordedSoThatTheNextPrepareRemovesTheRulesItPutInForce) {
  ASSERT_TRUE(elevation().ReleaseHeld());
  ASSERT_TRUE(KillSwitchRulesInForce());
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / kRecordFile));

  EXPECT_EQ(Prepare(), "reply:true");
  EXPECT_FALSE(KillSwitchRulesInForce());
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / kRecordFile));
}

TEST_F(VpnPluginSlowArmTest, StaysRecordedWhenItEndsOnlyAfterAPrepareRemovedTheRules) {
  EXPECT_EQ(Prepare(), "reply:true");
  ASSERT_TRUE(elevation().ReleaseHeld());
  ASSERT_TRUE(KillSwitchRulesInForce());
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / kRecordFile));

  // Quitting takes them away.
  ShutDownPlugin();
  EXPECT_FALSE(KillSwitchRulesInForce());
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / kRecordFile));
}

class VpnPluginRecordTest : public testing::PluginTest {};

TEST_F(VpnPluginRecordTest, ARecordFromAnotherNamespaceOrBootRunsNoFirewall) {
  const std::optional<std::filesystem::path> folder = AppDataFolder();
  ASSERT_TRUE(folder);
  const auto fromAnotherNamespace = [&] {
    std::thread([&] {
      std::string whyNot;
      const auto elsewhere = nimbrel::testing::NetworkNamespace::Enter(whyNot);
      ASSERT_TRUE(elsewhere) << whyNot;
      platform::RecordKillSwitchRules(*folder, true);
    }).join();
  };
  // The record names the boot on its first line.
  const auto fromAnotherBoot = [&] {
    platform::RecordKillSwitchRules(*folder, true);
    const std::string record = testing::ReadText(*folder / kRecordFile);
    std::ofstream(*folder / kRecordFile, std::ios::binary)
        << "00000000-0000-4000-8000-000000000000" << record.substr(record.find('\n'));
  };
  for (const auto& [name, record] : {std::pair<std::string, std::function<void()>>{"namespace", fromAnotherNamespace},
                                     std::pair<std::string, std::function<void()>>{"boot", fromAnotherBoot}}) {
    ASSERT_NO_FATAL_FAILURE(record());
    ASSERT_TRUE(std::filesystem::exists(*folder / kRecordFile)) << name;
    ASSERT_NO_FATAL_FAILURE(StartPlugin());
    ASSERT_EQ(Disconnect().line, "reply:null") << name;
    ASSERT_EQ(Connect(Document()).line, "reply:null") << name;
    ASSERT_EQ(Disconnect().line, "reply:null") << name;
    EXPECT_EQ(elevation().Starts(kNft), 0) << name;
    ShutDownPlugin();
  }
}

class VpnPluginTearDownTest : public testing::VpnPluginTest {};

TEST_F(VpnPluginTearDownTest, QuittingWhileConnectedStopsTheTunnelAndRemovesTheRulesWithoutAWord) {
  SetKillSwitch(true);
  ASSERT_EQ(Connect(Document(), "Oslo").line, "reply:null");
  ASSERT_TRUE(KillSwitchRulesInForce());
  ASSERT_EQ(RunningCores().size(), 1u);
  ASSERT_TRUE(AdapterExists(kTunnelAdapter));
  const std::size_t tips = tray().tips().size();

  ShutDownPlugin();
  EXPECT_TRUE(RunningCores().empty());
  EXPECT_TRUE(Eventually([] { return !AdapterExists(kTunnelAdapter); }));
  EXPECT_EQ(testing::RoutesThrough(kTunnelAdapter), std::vector<std::string>{});
  EXPECT_FALSE(KillSwitchRulesInForce());
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / kRecordFile));
  EXPECT_FALSE(std::filesystem::exists(CoreConfigPath()));
  // No status went out, not even to the tray: at most a last statistics
  // tick had its say there.
  const std::vector<std::u16string> later = tray().tips();
  for (std::size_t at = tips; at < later.size(); ++at) {
    for (const char* status : {"disconnecting", "idle", "connecting"}) {
      EXPECT_NE(later[at], TrayStatusTip(status, "Oslo", 0, 0)) << status;
    }
  }
}

TEST_F(VpnPluginTearDownTest, QuittingDuringANetworkChangeReconnectLeavesNoCore) {
  SetAutoConnect(false, true);
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  ASSERT_EQ(Disconnect().line, "reply:null");
  ASSERT_NO_FATAL_FAILURE(FailAConnect());

  // While the reconnect is under way.
  const std::size_t mark = client().Size();
  ASSERT_TRUE(testing::AddInterfacePair("mvrace0"));
  ASSERT_TRUE(client().WaitForLine("status:connecting", mark));
  ShutDownPlugin();
  EXPECT_TRUE(RunningCores().empty());
  EXPECT_TRUE(Eventually([] { return !AdapterExists(kTunnelAdapter); }));

  // As the change comes in.
  ASSERT_NO_FATAL_FAILURE(StartPlugin());
  SetAutoConnect(false, true);
  ASSERT_TRUE(testing::AddInterfacePair("mvrace1"));
  ShutDownPlugin();
  EXPECT_TRUE(RunningCores().empty());
  EXPECT_TRUE(Eventually([] { return !AdapterExists(kTunnelAdapter); }));
}

}  // namespace
}  // namespace morvane::host
