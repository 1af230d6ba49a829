/*
 * Checks when the plug-in connects unasked, judging by three things: the lines the client logged,
 * the core processes running and the configuration file the core was given. The startup tests
 * write the saved file and set the flag before StartPlugin, because the automatic connect happens
 * during that start. The network tests instead let an ordinary Connect save the configuration,
 * then add interfaces. IsRunning goes through the channel too, so its reply closes the log, and an
 * exact comparison of the lines up to it also proves that no event came before it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/platform/network.h"
#include "host/platform/testing/ip_command.h"
#include "host/vpn_plugin/testing/plugin_fixture.h"
#include "host/window/command_line.h"

// The connects the host makes by itself: at start with the saved
// configuration, and after a network change when the app asked for that.

namespace morvane::host {
namespace {

using nimbrel::testing::AdapterExists;
using platform::InterfaceChangeKind;
using testing::AddInterfacePair;
using testing::RunningCores;
using toolkit::EncodableMap;
using toolkit::EncodableValue;
using Json = nlohmann::json;

// Goes into the document to be saved and is looked for in the core's file afterwards, which ties
// the running core to that document.
constexpr char kSavedUuid[] = "11111111-2222-4333-8444-555555555555";

// The proxy's user id in the configuration the core was last started on.
std::string CoreUuid(const std::filesystem::path& coreConfig) {
  const Json core = Json::parse(testing::ReadText(coreConfig), nullptr, false);
  // A core file without outbounds gives an empty array here, so the result is an empty text, which
  // never equals kSavedUuid.
  for (const Json& outbound : core.value("outbounds", Json::array())) {
    if (outbound.value("type", "") == "vless") return outbound.value("uuid", "");
  }
  return {};
}

// Starts nothing by itself: each test calls StartPlugin once the file and autoConnectAtStart are
// as it needs them.
class VpnPluginStartupTest : public testing::PluginTest {
 protected:
  void Save(const std::string& text) {
    // The stream creates a file but no folders, so without this the write would fail silently.
    std::filesystem::create_directories(DataFolder());
    // The temporary stream closes at the end of the statement, so the file is complete before
    // StartPlugin can read it.
    std::ofstream(LastConfigPath(), std::ios::binary) << text;
  }
};

TEST_F(VpnPluginStartupTest, StartedToConnectItBringsUpTheSavedConfiguration) {
  const std::string saved = Document({.uuid = kSavedUuid});
  // dump() quotes and escapes the document, so "config" holds it as one text and not as a nested
  // object.
  Save(R"({"config":)" + Json(saved).dump() + R"(,"serverName":"Oslo"})");
  autoConnectAtStart = true;
  ASSERT_NO_FATAL_FAILURE(StartPlugin());
  // The connect runs ahead of every call; nobody listened yet, so its
  // events are gone.
  EXPECT_TRUE(IsRunning());
  EXPECT_EQ(client().Lines(), (std::vector<std::string>{"reply:true"}));
  EXPECT_EQ(RunningCores().size(), 1u);
  EXPECT_TRUE(AdapterExists(testing::kTunnelAdapter));
  EXPECT_EQ(CoreUuid(CoreConfigPath()), kSavedUuid);
  // Missing the status events does not cost a late listener the statistics.
  EXPECT_TRUE(client().WaitForStats(1));
}

TEST_F(VpnPluginStartupTest, AServerNameThatIsNoTextStillConnectsWithAnEmptyName) {
  const std::string saved = Document({.uuid = kSavedUuid});
  Save(R"({"config":)" + Json(saved).dump() + R"(,"serverName":5})");
  autoConnectAtStart = true;
  ASSERT_NO_FATAL_FAILURE(StartPlugin());
  EXPECT_TRUE(IsRunning());
  // The connect wrote the file anew: the number 5 went in and an empty text came out, with the
  // configuration unchanged.
  EXPECT_EQ(testing::ReadText(LastConfigPath()), R"({"config":)" + Json(saved).dump() + R"(,"serverName":""})");
}

TEST_F(VpnPluginStartupTest, WithoutAUsableSavedConfigurationNothingHappens) {
  const std::string saved = Document();
  struct Case {
    std::string name;
    std::optional<std::string> file;
    // Only the last case clears this; its file is usable, so the flag alone decides there.
    bool startedToConnect = true;
  };
  const std::vector<Case> cases = {
      {"no file", std::nullopt},
      {"an empty file", ""},
      {"not JSON", "config=" + saved},
      {"a JSON array", "[" + Json(saved).dump() + ",\"Oslo\"]"},
      {"a numeric config", R"({"config":5,"serverName":"Oslo"})"},
      {"a saved configuration, but not started to connect",
       R"({"config":)" + Json(saved).dump() + R"(,"serverName":"Oslo"})", false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(LastConfigPath());
    // An empty optional leaves no file at all, while an empty text creates a file of no bytes.
    if (c.file) Save(*c.file);
    autoConnectAtStart = c.startedToConnect;
    ASSERT_NO_FATAL_FAILURE(StartPlugin());
    EXPECT_FALSE(IsRunning()) << c.name;
    EXPECT_EQ(client().Lines(), (std::vector<std::string>{"reply:false"})) << c.name;
    ShutDownPlugin();
  }
  // Counted over all the cases: the core was not even tried, which an empty process list alone
  // would not show.
  EXPECT_EQ(elevation().Starts(MORVANE_NIMBREL_PATH), 0);
  EXPECT_TRUE(RunningCores().empty());
}

class VpnPluginNetworkChangeTest : public testing::VpnPluginTest {};

TEST_F(VpnPluginNetworkChangeTest, AnAddedInterfaceReconnectsWithTheSavedConfigurationButNotWhileATunnelRuns) {
  // The first argument is for boot, the second for network changes.
  SetAutoConnect(false, true);
  ASSERT_EQ(Connect(Document({.uuid = kSavedUuid}), "Saved").line, "reply:null");
  // Kept to compare process ids later: equal ids mean the same core ran on, not that a new one
  // took its place.
  const std::vector<pid_t> cores = RunningCores();

  std::size_t mark = client().Size();
  ASSERT_TRUE(AddInterfacePair("mvwhile0"));
  // Waiting for the change to be reported comes first; asked any earlier, IsRunning would say
  // nothing about how the plug-in took it.
  ASSERT_TRUE(WaitForPair("mvwhile0", InterfaceChangeKind::Added));
  EXPECT_TRUE(IsRunning());
  EXPECT_EQ(client().Lines(mark), (std::vector<std::string>{"reply:true"}));
  EXPECT_EQ(RunningCores(), cores);

  // After a disconnect the app asked for, no change brings the tunnel back:
  // the app would not show it.
  ASSERT_EQ(Disconnect().line, "reply:null");
  mark = client().Size();
  ASSERT_TRUE(AddInterfacePair("mvafter0"));
  ASSERT_TRUE(WaitForPair("mvafter0", InterfaceChangeKind::Added));
  EXPECT_FALSE(IsRunning());
  EXPECT_EQ(client().Lines(mark), (std::vector<std::string>{"reply:false"}));

  // Until the app's next connect, which failed here: the next change
  // connects with the configuration last saved.
  ASSERT_NO_FATAL_FAILURE(FailAConnect());
  // Taken after the failed connect, so that its events stay out of the comparison below.
  mark = client().Size();
  ASSERT_TRUE(AddInterfacePair("mvagain0"));
  ASSERT_TRUE(client().WaitForLine("status:connected", mark));
  EXPECT_EQ(client().Lines(mark), (std::vector<std::string>{"status:connecting", "status:connected"}));
  EXPECT_TRUE(IsRunning());
  EXPECT_EQ(CoreUuid(CoreConfigPath()), kSavedUuid);
  EXPECT_EQ(RunningCores().size(), 1u);
}

TEST_F(VpnPluginNetworkChangeTest, WithoutTheAppAskingForItAChangeReconnectsNothing) {
  ASSERT_EQ(Connect(Document()).line, "reply:null");
  ASSERT_EQ(Disconnect().line, "reply:null");
  // Leaves the state in which the test above does reconnect: a saved configuration, no tunnel, and
  // a connect as the app's last wish. Only the setting is then left to hold the reconnect back.
  ASSERT_NO_FATAL_FAILURE(FailAConnect());
  const std::vector<std::pair<std::string, std::optional<EncodableValue>>> cases = {
      {"never asked", std::nullopt},
      {"asked not to", EncodableMap{{"boot", false}, {"networkChange", false}}},
      {"a value that is no bool", EncodableMap{{"boot", false}, {"networkChange", 1}}},
      {"arguments that are no map", EncodableValue(true)},
  };
  int next = 0;
  // The plug-in keeps its setting from case to case, so "never asked" has to come first.
  for (const auto& [name, arguments] : cases) {
    if (arguments) {
      // Switched on before each call, so that a missing reconnect shows the call switched it off.
      SetAutoConnect(false, true);
      EXPECT_EQ(client().Call("setAutoConnect", *arguments).line, "reply:null") << name;
    }
    const std::size_t mark = client().Size();
    // Each case gets its own name, mvoff0 to mvoff3, as the loop does not remove the earlier
    // pairs.
    const std::string interface = "mvoff" + std::to_string(next++);
    ASSERT_TRUE(AddInterfacePair(interface));
    ASSERT_TRUE(WaitForPair(interface, InterfaceChangeKind::Added));
    EXPECT_FALSE(IsRunning()) << name;
    EXPECT_EQ(client().Lines(mark), (std::vector<std::string>{"reply:false"})) << name;
  }
  EXPECT_TRUE(RunningCores().empty());
}

}  // namespace
}  // namespace morvane::host
