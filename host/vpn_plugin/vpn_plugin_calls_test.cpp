/*
 * Sends each method good and malformed arguments over the channel and compares the reply with what
 * the call left behind: log lines, firewall runs, the autostart entry or the core's configuration
 * file. Settings such as split tunneling and the kill switch answer null whatever they are given,
 * so the tests have to reveal the stored value through a later Connect or Disconnect. The plug-in
 * holds these settings between calls, which is why loops set a known value before each malformed
 * one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/platform/device_id.h"
#include "host/platform/process.h"
#include "host/vpn_plugin/testing/plugin_fixture.h"

// The plug-in's methods one by one, through the channel: their replies, and
// what their arguments do or leave alone.

namespace morvane::host {
namespace {

using testing::CallReply;
using toolkit::EncodableList;
using toolkit::EncodableMap;
using toolkit::EncodableValue;
using Json = nlohmann::json;

class VpnPluginCallsTest : public testing::VpnPluginTest {};

TEST_F(VpnPluginCallsTest, AConnectWithoutATextConfigIsRefusedWithoutAnEvent) {
  const std::vector<std::pair<std::string, EncodableValue>> arguments = {
      {"no arguments", EncodableValue()},
      {"a text", EncodableValue(Document())},
      {"a list", EncodableList{EncodableValue(Document())}},
      {"a map without config", EncodableMap{{"serverName", "Oslo"}}},
      {"a numeric config", EncodableMap{{"config", 42}, {"serverName", "Oslo"}}},
      {"a null config", EncodableMap{{"config", EncodableValue()}}},
      {"a list config", EncodableMap{{"config", EncodableList{EncodableValue(Document())}}}},
      {"a map config", EncodableMap{{"config", EncodableMap{{"outbounds", EncodableList{}}}}}},
  };
  // The tray is compared by count, since a refused call must not add a status there either.
  const std::size_t tips = tray().tips().size();
  // Both methods must refuse the same arguments with the same error.
  for (const char* method : {"connect", "switchServer"}) {
    for (const auto& [name, value] : arguments) {
      const std::size_t mark = client().Size();
      EXPECT_EQ(client().Call(method, value).line, "reply:error INVALID_ARGS config required") << method << ", " << name;
      // Whatever the call set off would have reached the app before this.
      EXPECT_FALSE(IsRunning());
      EXPECT_EQ(client().Lines(mark),
                (std::vector<std::string>{"reply:error INVALID_ARGS config required", "reply:false"}))
          << method << ", " << name;
    }
  }
  EXPECT_EQ(tray().tips().size(), tips);
  EXPECT_TRUE(testing::RunningCores().empty());
  EXPECT_EQ(elevation().Starts(MORVANE_NIMBREL_PATH), 0);
  // A refused call must not leave a saved configuration that a later automatic connect could pick
  // up.
  EXPECT_FALSE(std::filesystem::exists(LastConfigPath()));
}

TEST_F(VpnPluginCallsTest, AnUnknownMethodIsNotImplementedAndDoesNothing) {
  // Near misses of real names, in other case or spelling, and the empty name: the match has to be
  // exact. The arguments carry a usable configuration, so the name is the only reason for the
  // refusal.
  for (const char* method : {"connectNow", "Connect", "DISCONNECT", "is_running", ""}) {
    const std::size_t mark = client().Size();
    EXPECT_EQ(client().Call(method, EncodableMap{{"config", Document()}}).kind, CallReply::Kind::NotImplemented) << method;
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(client().Lines(mark), (std::vector<std::string>{"reply:not-implemented", "reply:false"})) << method;
  }
}

TEST_F(VpnPluginCallsTest, TheSimpleMethodsAnswerAsTheContractSays) {
  struct Case {
    const char* method;
    EncodableValue arguments;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"isIgnoringBatteryOptimizations", EncodableValue(), "reply:true"},
      {"isIgnoringBatteryOptimizations", EncodableMap{{"package", "x"}}, "reply:true"},
      {"requestDisableBatteryOptimization", EncodableValue(), "reply:null"},
      // No desktop here: nothing is opened, and the answer is the same.
      {"openVpnSettings", EncodableValue(), "reply:null"},
      {"isRunning", EncodableValue(), "reply:false"},
      {"setKillSwitch", EncodableMap{{"enabled", false}}, "reply:null"},
      {"setKillSwitch", EncodableValue("yes"), "reply:null"},
      {"setSplitTunneling", EncodableMap{{"apps", EncodableList{EncodableValue("/usr/bin/a"), EncodableValue(3)}}},
       "reply:null"},
      {"setSplitTunneling", EncodableValue(), "reply:null"},
      {"setAutoConnect", EncodableValue(7), "reply:null"},
  };
  // All the calls go to one plug-in in this order, and none of them may change what a later one
  // answers.
  for (const Case& c : cases) EXPECT_EQ(client().Call(c.method, c.arguments).line, c.reply) << c.method;
  // One line for each call, so ten calls leave ten lines and none of them raised an event.
  EXPECT_EQ(client().Lines().size(), cases.size());
}

TEST_F(VpnPluginCallsTest, TheDeviceIdIsStableAndIsNotTheMachineId) {
  const CallReply first = client().Call("getDeviceId");
  const std::optional<std::string> machineId = platform::MachineId();
  // The id depends on the machine id: where there is none the method answers null, and nothing is
  // left to compare.
  if (!machineId) {
    EXPECT_EQ(first.line, "reply:null");
    return;
  }
  const std::string* id = first.value.If<std::string>();
  ASSERT_NE(id, nullptr) << first.line;
  // The length of a UUID's text: 32 digits and 4 hyphens.
  EXPECT_EQ(id->size(), 36u) << *id;
  std::string digits = *id;
  // A machine id merely split up by hyphens would slip past the search for it in the id. With the
  // hyphens taken out, the comparison below catches that.
  std::erase(digits, '-');
  EXPECT_EQ(id->find(*machineId), std::string::npos);
  EXPECT_NE(digits, *machineId);
  EXPECT_EQ(client().Call("getDeviceId").value, first.value);
  // The next run of the program gives the same.
  ASSERT_NO_FATAL_FAILURE(StartPlugin());
  EXPECT_EQ(client().Call("getDeviceId").value, first.value);
}

TEST_F(VpnPluginCallsTest, AutostartAtBootIsTheSessionsEntryThatStartsThisProgramToConnect) {
  // The running program is the test itself, so the entry has to name the test's own path.
  const std::optional<std::filesystem::path> program = platform::ExecutablePath();
  ASSERT_TRUE(program);
  SetAutoConnect(true, false);
  const std::string entry = testing::ReadText(AutostartEntryPath());
  // The newlines at both ends pin the whole line, so no further argument can follow. The quotes
  // keep a path with spaces in one piece.
  EXPECT_NE(entry.find("\nExec=\"" + program->string() + "\" --autoconnect\n"), std::string::npos) << entry;
  // Searching backwards from position 0 can only match at the very start, so this asks whether the
  // text begins with the header.
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;

  // Only the boot value decides about the entry; asking for reconnects on network changes does not
  // keep it.
  SetAutoConnect(false, true);
  EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath()));
  // No entry to remove is no error.
  SetAutoConnect(false, false);

  SetAutoConnect(true, true);
  ASSERT_TRUE(std::filesystem::exists(AutostartEntryPath()));
  // A boot value that is no bool counts as false, and so do arguments that
  // are no map.
  EXPECT_EQ(client().Call("setAutoConnect", EncodableMap{{"boot", 1}, {"networkChange", true}}).line, "reply:null");
  EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath()));
  // The entry is put back first, or the check after the next call would pass without that call
  // removing anything.
  SetAutoConnect(true, true);
  EXPECT_EQ(client().Call("setAutoConnect", EncodableValue("boot")).line, "reply:null");
  EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath()));
}

TEST_F(VpnPluginCallsTest, PrepareTellsWhetherTheAdapterDriverIsThere) {
  EXPECT_EQ(client().Call("prepare").line, "reply:true");
  // Any file at the path counts as the driver; its content plays no part in the expected answer.
  std::ofstream(Scratch("driver")) << "driver";
  for (const auto& [driver, reply] : {std::pair{Scratch("driver"), "reply:true"}, std::pair{Scratch("missing"), "reply:false"}}) {
    // The driver's path is given at the start, so each path needs a plug-in of its own.
    ASSERT_NO_FATAL_FAILURE(StartPlugin({.tunDriver = driver}));
    EXPECT_EQ(client().Call("prepare").line, reply) << driver;
  }
}

// The split-tunnel rule of the configuration the core was last started on.
Json SplitTunnelRule(const std::filesystem::path& coreConfig) {
  const Json core = Json::parse(testing::ReadText(coreConfig), nullptr, false);
  // A configuration without a route or without rules gives an empty array, and so the null result
  // below.
  for (const Json& rule : core.value("route", Json::object()).value("rules", Json::array())) {
    // The first rule with a process_path is taken for the split-tunnel rule.
    if (rule.contains("process_path")) return rule;
  }
  // Becomes a JSON null, which the tests compare with nullptr to say that there is no such rule.
  return nullptr;
}

TEST_F(VpnPluginCallsTest, SplitTunnelingTakesTheTextsOfAListAndAnythingElseEmptiesIt) {
  const EncodableValue apps = EncodableMap{
      {"apps", EncodableList{EncodableValue("/usr/bin/firefox"), EncodableValue(5), EncodableValue("/opt/Zoë/app")}}};
  EXPECT_EQ(client().Call("setSplitTunneling", apps).line, "reply:null");
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  // The 5 between the two paths is dropped, while the texts keep their order and the non-ASCII
  // letter comes through unchanged.
  EXPECT_EQ(SplitTunnelRule(CoreConfigPath()),
            (Json{{"outbound", "direct"}, {"process_path", {"/usr/bin/firefox", "/opt/Zoë/app"}}}));

  const std::vector<std::pair<std::string, EncodableValue>> emptying = {
      {"a text", EncodableMap{{"apps", "/usr/bin/firefox"}}},
      {"no apps", EncodableMap{}},
      {"no map", EncodableList{EncodableValue("/usr/bin/firefox")}},
  };
  for (const auto& [name, arguments] : emptying) {
    // Filled again before each case, so that a missing rule is the work of the next call and not
    // left over from the case before.
    EXPECT_EQ(client().Call("setSplitTunneling", apps).line, "reply:null");
    EXPECT_EQ(client().Call("setSplitTunneling", arguments).line, "reply:null") << name;
    // A connect while the core runs replaces it.
    ASSERT_EQ(Connect(Document()).line, "reply:null") << name;
    EXPECT_EQ(SplitTunnelRule(CoreConfigPath()), nullptr) << name;
  }
  // Four connects ran without a disconnect between them, the first and one for each case, and a
  // single core remains.
  EXPECT_EQ(testing::RunningCores().size(), 1u);
}

TEST_F(VpnPluginCallsTest, AKillSwitchValueThatIsNoBoolLeavesTheSwitchAsItWas) {
  SetKillSwitch(true);
  // The 1 must not switch it off: the rules that the connect below puts in force prove it is still
  // on.
  EXPECT_EQ(client().Call("setKillSwitch", EncodableMap{{"enabled", 1}}).line, "reply:null");
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  EXPECT_TRUE(testing::KillSwitchRulesInForce());
  ASSERT_EQ(Disconnect().line, "reply:null");
  EXPECT_FALSE(testing::KillSwitchRulesInForce());

  // With the switch on, every disconnect runs the firewall's removal, rules
  // or none; with it off, none runs.
  const std::vector<std::pair<std::string, EncodableValue>> noBool = {
      {"a number", EncodableMap{{"enabled", 0}}},
      {"a text", EncodableMap{{"enabled", "false"}}},
      {"null", EncodableMap{{"enabled", EncodableValue()}}},
      {"no value", EncodableMap{}},
      {"no map", EncodableValue(false)},
  };
  // Both starting values are needed: a value wrongly read as false shows only when the switch was
  // on, one wrongly read as true only when it was off. No tunnel runs here, so the firewall runs
  // at Disconnect are the only sign of the setting.
  for (const bool enabled : {true, false}) {
    for (const auto& [name, arguments] : noBool) {
      SetKillSwitch(enabled);
      EXPECT_EQ(client().Call("setKillSwitch", arguments).line, "reply:null") << name;
      // Read after both setting calls, so that the difference counts the runs of the Disconnect
      // alone.
      const int runs = elevation().Starts(testing::kNft);
      ASSERT_EQ(Disconnect().line, "reply:null");
      EXPECT_EQ(elevation().Starts(testing::kNft) - runs, enabled ? 1 : 0) << name << " after " << enabled;
    }
  }
}

}  // namespace
}  // namespace morvane::host
