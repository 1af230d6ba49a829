#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/platform/network.h"
#include "host/vpn_plugin/testing/plugin_fixture.h"
#include "host/window/tray_status.h"

// A core that ends while its tunnel is connected, without anyone asking it
// to: the host notices, says so and leaves the machine as the kill switch's
// setting says.

namespace morvane::host {
namespace {

using platform::InterfaceChangeKind;
using testing::KillSwitchRulesInForce;
using testing::Received;
using testing::RunningCores;

// Statistics events between the first entry `after` and the first entry
// `before` that follows it, both from `from` on.
std::size_t StatsBetween(const std::vector<Received>& log, std::size_t from, const std::string& after,
                         const std::string& before) {
  const auto begin = log.begin() + static_cast<std::ptrdiff_t>(from);
  const auto start = std::find_if(begin, log.end(), [&](const Received& entry) { return entry.line == after; });
  const auto end = std::find_if(start, log.end(), [&](const Received& entry) { return entry.line == before; });
  return static_cast<std::size_t>(
      std::count_if(start, end, [](const Received& entry) { return entry.kind == Received::Kind::Stats; }));
}

class VpnPluginCoreExitTest : public testing::VpnPluginTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VpnPluginCoreExitTest, IsReportedStopsTheStatisticsKeepsTheRulesAsSetAndEndsAutomaticReconnects) {
  const bool killSwitch = GetParam();
  SetKillSwitch(killSwitch);
  SetAutoConnect(false, true);
  ASSERT_EQ(Connect(Document(), "Oslo").line, "reply:null");
  ASSERT_TRUE(client().WaitForStats(1));
  const std::vector<pid_t> cores = RunningCores();
  ASSERT_EQ(cores.size(), 1u);

  const std::size_t mark = client().Size();
  ASSERT_EQ(kill(cores.front(), SIGKILL), 0);
  ASSERT_TRUE(client().WaitForLine("status:failed core_exited", mark));
  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(RunningCores().empty());
  EXPECT_FALSE(std::filesystem::exists(CoreConfigPath()));
  EXPECT_EQ(tray().tips().back(), TrayStatusTip("failed", "Oslo", 0, 0));
  EXPECT_EQ(KillSwitchRulesInForce(), killSwitch);

  // Nothing brings the tunnel back by itself.
  ASSERT_TRUE(testing::AddInterfacePair("mvexit0"));
  ASSERT_TRUE(WaitForPair("mvexit0", InterfaceChangeKind::Added));
  EXPECT_FALSE(IsRunning());

  // The app's next connect does, and arms the rules again.
  EXPECT_EQ(client().Call("prepare").line, "reply:true");
  EXPECT_FALSE(KillSwitchRulesInForce());
  ASSERT_EQ(Connect(Document(), "Oslo").line, "reply:null");
  EXPECT_EQ(KillSwitchRulesInForce(), killSwitch);
  EXPECT_EQ(client().Lines(mark),
            (std::vector<std::string>{"status:failed core_exited", "reply:false", "reply:false", "reply:true",
                                      "status:connecting", "status:connected", "reply:null"}));
  // The statistics ended with the core.
  EXPECT_EQ(StatsBetween(client().Log(), mark, "status:failed core_exited", "status:connected"), 0u);

  // From now on a core's end is noticed again.
  const std::size_t again = client().Size();
  const std::vector<pid_t> next = RunningCores();
  ASSERT_EQ(next.size(), 1u);
  ASSERT_EQ(kill(next.front(), SIGKILL), 0);
  EXPECT_TRUE(client().WaitForLine("status:failed core_exited", again));
}

INSTANTIATE_TEST_SUITE_P(KillSwitch, VpnPluginCoreExitTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "armed" : "off");
                         });

}  // namespace
}  // namespace morvane::host
