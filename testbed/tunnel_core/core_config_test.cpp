/*
 * Checks what ParseCoreConfig accepts, what it refuses and how ApplyEnvironment overrides test
 * modes. Most tests take a fresh SampleCoreConfig, change a few members and feed it to the parser
 * as text. The refusals are a table of small changes run through one parameterized test, which
 * asks for a reason but not for a particular wording. The environment tests skip the parser and
 * pass a map-backed lookup in place of the process's variables, so they do not depend on the shell
 * they run in.
 */
#include "testbed/tunnel_core/core_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

#include "testbed/tunnel_core/testing/sample_config.h"

namespace nimbrel {
namespace {

using nlohmann::json;
using testing::SampleCoreConfig;

// Dumps the document to text so that the parser's real input path is exercised. It also checks for
// each caller that an error text appears exactly when there is no configuration; a success must
// therefore leave `error` empty.
std::optional<CoreConfig> Parse(const json& document) {
  std::string error;
  std::optional<CoreConfig> config = ParseCoreConfig(document.dump(), error);
  EXPECT_EQ(config.has_value(), error.empty()) << error;
  return config;
}

// The sample carries no test modes, so this also pins their defaults. The address is compared as
// text through FormatPrefix, which spares the test the byte order of the stored number.
TEST(CoreConfigTest, TakesTheAdapterAndServerOfTheHostsConfiguration) {
  const std::optional<CoreConfig> config = Parse(SampleCoreConfig());
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->interfaceName, "MorvaneVPN");
  EXPECT_EQ(FormatPrefix(config->address), "172.19.34.1/30");
  EXPECT_EQ(config->server, "203.0.113.7");
  EXPECT_FALSE(config->testModes.exitAtOnce);
  EXPECT_FALSE(config->testModes.adapterDelay.has_value());
  EXPECT_FALSE(config->testModes.adapterNever);
  EXPECT_FALSE(config->testModes.ignoreTermination);
}

// The two new outbounds go in ahead of the sample's own, giving direct, trojan and then the rest.
// The direct one has a server that would be refused, so the test passes only if the parser skips
// it by type before looking at its server.
TEST(CoreConfigTest, UsesTheFirstProxyOutboundAndTheFirstIpv4Address) {
  json document = SampleCoreConfig();
  const json direct = {{"type", "direct"}, {"server", "not an address"}};
  const json trojan = {{"type", "trojan"}, {"server", "198.51.100.1"}};
  document["outbounds"].insert(document["outbounds"].begin(), direct);
  // begin() is asked for again because the insertion before it invalidates earlier iterators.
  document["outbounds"].insert(document["outbounds"].begin() + 1, trojan);
  // The IPv6 prefix comes first to show that it is skipped rather than ending the search.
  document["inbounds"][1]["address"] = {"fdfe::1/126", "10.9.8.7/24"};
  const std::optional<CoreConfig> config = Parse(document);
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->server, "198.51.100.1");
  EXPECT_EQ(FormatPrefix(config->address), "10.9.8.7/24");
}

// One row of the refusal table: `spoil` edits a sample document in place so that it can no longer
// run. PrintTo makes GoogleTest show the row's name in its messages instead of the raw bytes of
// the struct.
struct Unrunnable {
  const char* name;
  std::function<void(json&)> spoil;
  friend void PrintTo(const Unrunnable& value, std::ostream* out) { *out << value.name; }
};

// Holds no state of its own; it ties the table's rows to the test body below.
class UnrunnableConfigTest : public ::testing::TestWithParam<Unrunnable> {};

// Each row gets its own sample document, so one row's change cannot reach another. It calls
// ParseCoreConfig directly because it needs the error text, which the Parse helper does not hand
// back.
TEST_P(UnrunnableConfigTest, IsRejectedWithAReason) {
  json document = SampleCoreConfig();
  GetParam().spoil(document);
  std::string error;
  EXPECT_FALSE(ParseCoreConfig(document.dump(), error).has_value());
  EXPECT_FALSE(error.empty());
}

// The rows rely on the sample's layout: the tun inbound at index 1 and the proxy outbound at index
// 0. Several sit just past a limit: prefix length 33 against 32, port 65536 against 65535, mark
// 4294967296 against 4294967295. "MorvaneVPN-long-1" has 17 characters where 15 are allowed. The
// last argument turns each row's name into part of the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnrunnableConfigTest,
    ::testing::Values(
        Unrunnable{"NotAnObject", [](json& d) { d = json::array(); }},
        Unrunnable{"NoInbounds", [](json& d) { d.erase("inbounds"); }},
        Unrunnable{"NoTunInbound", [](json& d) { d["inbounds"].erase(1); }},
        Unrunnable{"TunWithoutName", [](json& d) { d["inbounds"][1].erase("interface_name"); }},
        Unrunnable{"TunNameNotAText", [](json& d) { d["inbounds"][1]["interface_name"] = 7; }},
        Unrunnable{"TunNameTooLong", [](json& d) { d["inbounds"][1]["interface_name"] = "MorvaneVPN-long-1"; }},
        Unrunnable{"TunNameWithSlash", [](json& d) { d["inbounds"][1]["interface_name"] = "a/b"; }},
        Unrunnable{"TunNameWithBlank", [](json& d) { d["inbounds"][1]["interface_name"] = "a b"; }},
        Unrunnable{"TunWithoutAddress", [](json& d) { d["inbounds"][1].erase("address"); }},
        Unrunnable{"TunAddressWithoutPrefix", [](json& d) { d["inbounds"][1]["address"] = {"172.19.34.1"}; }},
        Unrunnable{"TunPrefixTooLong", [](json& d) { d["inbounds"][1]["address"] = {"172.19.34.1/33"}; }},
        Unrunnable{"TunOnlyIpv6", [](json& d) { d["inbounds"][1]["address"] = {"fdfe::1/126"}; }},
        Unrunnable{"NoOutbounds", [](json& d) { d.erase("outbounds"); }},
        Unrunnable{"NoProxyOutbound", [](json& d) { d["outbounds"].erase(0); }},
        Unrunnable{"ServerIsAHostName", [](json& d) { d["outbounds"][0]["server"] = "vpn.example.com"; }},
        Unrunnable{"ServerIsIpv6", [](json& d) { d["outbounds"][0]["server"] = "2001:db8::1"; }},
        Unrunnable{"ServerMissing", [](json& d) { d["outbounds"][0].erase("server"); }},
        Unrunnable{"TestModeNotAnObject", [](json& d) { d["testMode"] = "exitAtOnce"; }},
        Unrunnable{"TestModeFlagNotABool", [](json& d) { d["testMode"] = {{"ignoreTermination", 1}}; }},
        Unrunnable{"TestModeDelayNegative", [](json& d) { d["testMode"] = {{"adapterDelayMs", -5}}; }},
        Unrunnable{"DirectConnectionToAName",
                   [](json& d) { d["testMode"] = {{"directConnection", {{"address", "peer.test"}, {"port", 80}}}}; }},
        Unrunnable{"DirectConnectionWithoutAPort",
                   [](json& d) { d["testMode"] = {{"directConnection", {{"address", "10.0.0.1"}}}}; }},
        Unrunnable{"DirectConnectionPortTooLarge",
                   [](json& d) { d["testMode"] = {{"directConnection", {{"address", "10.0.0.1"}, {"port", 65536}}}}; }},
        Unrunnable{"ProxysTestModeNotAnObject", [](json& d) { d["outbounds"][0]["testMode"] = true; }},
        Unrunnable{"DefaultMarkNegative", [](json& d) { d["route"]["default_mark"] = -1; }},
        Unrunnable{"DefaultMarkTooLarge", [](json& d) { d["route"]["default_mark"] = 4294967296; }},
        Unrunnable{"DefaultMarkAText", [](json& d) { d["route"]["default_mark"] = "0x4d56"; }},
        Unrunnable{"ProcessPathsNotAList",
                   [](json& d) { d["route"]["rules"] = {{{"outbound", "direct"}, {"process_path", "/usr/bin/a"}}}; }},
        Unrunnable{"ProcessPathsEmpty",
                   [](json& d) { d["route"]["rules"] = {{{"outbound", "direct"}, {"process_path", json::array()}}}; }},
        Unrunnable{"ProcessPathNotAText",
                   [](json& d) { d["route"]["rules"] = {{{"outbound", "direct"}, {"process_path", {"/a", 5}}}}; }},
        Unrunnable{"ProcessRuleToAnUnknownOutbound",
                   [](json& d) { d["route"]["rules"] = {{{"outbound", "nowhere"}, {"process_path", {"/a"}}}}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Cut-off JSON must come back as an ordinary refusal; an exception leaving the parser would fail
// the test. It is passed as raw text because a json object cannot hold it.
TEST(CoreConfigTest, TextThatIsNotJsonIsRejected) {
  std::string error;
  EXPECT_FALSE(ParseCoreConfig("{\"inbounds\": [", error).has_value());
  EXPECT_FALSE(error.empty());
}

// The modes are read independently: exitAtOnce and adapterNever do not keep the delay from being
// stored, though a run would never get to use it.
TEST(CoreConfigTest, ReadsTheTestModesOfTheConfiguration) {
  json document = SampleCoreConfig();
  document["testMode"] = {{"exitAtOnce", true}, {"adapterDelayMs", 2500}, {"adapterNever", true}, {"ignoreTermination", true}};
  const std::optional<CoreConfig> config = Parse(document);
  ASSERT_TRUE(config.has_value());
  EXPECT_TRUE(config->testModes.exitAtOnce);
  EXPECT_EQ(config->testModes.adapterDelay, std::chrono::milliseconds(2500));
  EXPECT_TRUE(config->testModes.adapterNever);
  EXPECT_TRUE(config->testModes.ignoreTermination);
}

// Two steps on one document: first the proxy's testMode is the only one, then the document gains
// its own.
TEST(CoreConfigTest, TakesTheTestModesOfTheProxyOutboundWhenTheDocumentHasNone) {
  json document = SampleCoreConfig();
  document["outbounds"][0]["testMode"] = {{"adapterNever", true},
                                          {"directConnection", {{"address", "10.201.0.3"}, {"port", 18443}}}};
  std::optional<CoreConfig> config = Parse(document);
  ASSERT_TRUE(config.has_value());
  EXPECT_TRUE(config->testModes.adapterNever);
  ASSERT_TRUE(config->testModes.directConnection.has_value());
  EXPECT_EQ(config->testModes.directConnection->address, "10.201.0.3");
  EXPECT_EQ(config->testModes.directConnection->port, 18443);

  // The proxy's member is still there, yet adapterNever goes back to false. That shows the
  // document's member replaces the proxy's whole rather than adding to it.
  document["testMode"] = {{"exitAtOnce", true}};
  config = Parse(document);
  ASSERT_TRUE(config.has_value());
  EXPECT_TRUE(config->testModes.exitAtOnce);
  EXPECT_FALSE(config->testModes.adapterNever);
}

// An absent mark must stay empty rather than become 0, so that a caller can tell "no mark" from a
// mark. 19798 is 0x4d56, the number that the DefaultMarkAText row above writes as a text and sees
// refused.
TEST(CoreConfigTest, TakesTheSocketMarkOfTheRoute) {
  json document = SampleCoreConfig();
  EXPECT_FALSE(Parse(document)->defaultMark.has_value());
  document["route"]["default_mark"] = 19798;
  EXPECT_EQ(Parse(document)->defaultMark, 19798u);
}

// The first rule has no process_path and must be passed over without an error. The paths hold a
// non-ASCII letter and backslashes to show that they survive the trip through JSON text unchanged.
// The rule is accepted only if the sample has an outbound tagged "direct".
TEST(CoreConfigTest, TakesTheProgramsOfTheProcessRuleInTheirOrder) {
  json document = SampleCoreConfig();
  EXPECT_TRUE(Parse(document)->bypassPrograms.empty());
  document["route"]["rules"] = {{{"action", "sniff"}},
                                {{"outbound", "direct"}, {"process_path", {"/opt/Zoë/app", "C:\\A\\b.exe"}}}};
  EXPECT_EQ(Parse(document)->bypassPrograms, (std::vector<std::string>{"/opt/Zoë/app", "C:\\A\\b.exe"}));
}

// Covers a flag switched on, a flag switched off by "0", a delay, and a variable that is not set,
// which leaves adapterNever at its default.
TEST(CoreConfigTest, TheEnvironmentOverridesTheConfigurationsTestModes) {
  TestModes modes;
  modes.ignoreTermination = true;
  const std::map<std::string, std::string> environment = {
      {"NIMBREL_EXIT_AT_ONCE", "1"}, {"NIMBREL_ADAPTER_DELAY_MS", "700"}, {"NIMBREL_IGNORE_TERMINATION", "0"}};
  // The returned pointers lead into the map's strings, so the map has to outlive the call. Null
  // stands for an unset variable, as with std::getenv.
  ApplyEnvironment(modes, [&](const char* name) {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
  EXPECT_TRUE(modes.exitAtOnce);
  EXPECT_EQ(modes.adapterDelay, std::chrono::milliseconds(700));
  EXPECT_FALSE(modes.adapterNever);
  EXPECT_FALSE(modes.ignoreTermination);
}

// "yes" is neither "1" nor "0", so adapterNever keeps the true it started with instead of falling
// back to false. "soon" is no number, so no delay appears.
TEST(CoreConfigTest, UnreadableEnvironmentValuesChangeNothing) {
  TestModes modes;
  modes.adapterNever = true;
  const std::map<std::string, std::string> environment = {
      {"NIMBREL_ADAPTER_NEVER", "yes"}, {"NIMBREL_ADAPTER_DELAY_MS", "soon"}, {"NIMBREL_EXIT_AT_ONCE", ""}};
  ApplyEnvironment(modes, [&](const char* name) {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
  EXPECT_TRUE(modes.adapterNever);
  EXPECT_FALSE(modes.adapterDelay.has_value());
  EXPECT_FALSE(modes.exitAtOnce);
}

}  // namespace
}  // namespace nimbrel
