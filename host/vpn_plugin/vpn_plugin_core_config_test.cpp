#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/platform/firewall.h"
#include "host/vpn_plugin/testing/plugin_fixture.h"
#include "host/window/command_line.h"

// What the core is given to run, by both roads a configuration takes to it:
// the app's connect over the channel, and the saved configuration of a
// connect the host makes by itself. The core runs it as root, and the saved
// one lies in a file the user can write.

namespace morvane::host {
namespace {

using Json = nlohmann::json;

// The app's document with what must never reach the core: a log file of its
// choosing, listeners beyond loopback and members the tunnel does not need.
std::string HostileDocument(const std::string& document) {
  Json hostile = Json::parse(document);
  hostile["log"]["output"] = "/etc/cron.d/morvane";
  hostile["inbounds"].push_back({{"type", "mixed"}, {"tag", "open"}, {"listen", "0.0.0.0"}, {"listen_port", 1080}});
  hostile["inbounds"].push_back({{"type", "socks"}, {"tag", "socks"}, {"listen", "127.0.0.1"}, {"listen_port", 1081}});
  hostile["experimental"] = {{"clash_api", {{"external_controller", "0.0.0.0:9090"}}}};
  return hostile.dump();
}

void ExpectOnlyWhatTheTunnelNeeds(const Json& core) {
  std::vector<std::string> members;
  for (const auto& [name, value] : core.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"dns", "inbounds", "log", "outbounds", "route"}));
  EXPECT_EQ(core["log"], Json({{"level", "debug"}}));
  std::vector<std::string> inbounds;
  for (const Json& inbound : core["inbounds"]) inbounds.push_back(inbound.value("tag", ""));
  EXPECT_EQ(inbounds, (std::vector<std::string>{"mixed-in", "tun-in"}));
  // The core's own connections carry the mark that the kill switch lets through.
  EXPECT_EQ(core["route"]["default_mark"], platform::kCoreSocketMark);
}

class VpnPluginCoreConfigTest : public testing::VpnPluginTest {};

TEST_F(VpnPluginCoreConfigTest, AConnectOverTheChannelGivesTheCoreOnlyWhatTheTunnelNeeds) {
  ASSERT_EQ(Connect(HostileDocument(Document())).line, "reply:null");
  ExpectOnlyWhatTheTunnelNeeds(Json::parse(testing::ReadText(CoreConfigPath())));
}

class VpnPluginSavedCoreConfigTest : public testing::PluginTest {
 protected:
  void TearDown() override {
    autoConnectAtStart = false;
    PluginTest::TearDown();
  }
};

TEST_F(VpnPluginSavedCoreConfigTest, TheSavedConfigurationGivesTheCoreOnlyWhatTheTunnelNeeds) {
  std::filesystem::create_directories(DataFolder());
  std::ofstream(LastConfigPath(), std::ios::binary) << Json{{"config", HostileDocument(Document())}, {"serverName", "Oslo"}}.dump();
  autoConnectAtStart = true;
  ASSERT_NO_FATAL_FAILURE(StartPlugin());
  ASSERT_TRUE(IsRunning());
  ExpectOnlyWhatTheTunnelNeeds(Json::parse(testing::ReadText(CoreConfigPath())));
}

}  // namespace
}  // namespace morvane::host
