/*
 * Checks FilterCoreConfig from two sides. Documents that BuildTunnelConfig has written must come
 * through byte for byte, while hand-written ones with extra members or listeners must lose exactly
 * those. The expected texts are compact and have their members in alphabetical order, because that
 * is how the parsed document is written out again.
 */
#include "host/vpn_plugin/config_rewrite/core_members.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/vpn_plugin/config_rewrite/test_case_name.h"
#include "host/vpn_plugin/config_rewrite/tunnel_config.h"

namespace morvane::host {
namespace {

// Guards the agreement between the rewrite and the filter: a member that the rewrite starts to
// write in the TUN inbound or at the top level must also be added to the filter's tables, or this
// comparison fails. The second document brings a log output, so the rewrite has something to
// remove before the filter sees the text.
TEST(FilterCoreConfigTest, LeavesWhatTheRewriteGivesAsItIs) {
  for (const std::string& document :
       {std::string("{}"),
        std::string(R"({"log":{"level":"warn","output":"/etc/cron.d/job"},"dns":{"servers":[{"address":"https://1.1.1.1/q"}]},)"
                    R"("inbounds":[{"type":"mixed","tag":"mixed-in","listen":"127.0.0.1","listen_port":10809}],)"
                    R"("outbounds":[{"type":"vless","tag":"proxy","server":"203.0.113.7","server_port":443}],)"
                    R"("route":{"rules":[{"outbound":"block","domain_suffix":["ads.example"]}]}})")}) {
    const std::string rewritten = BuildTunnelConfig(document, TunSettings{.socketMark = 0x4d56}, {"/usr/bin/curl"}, "eth0");
    EXPECT_EQ(FilterCoreConfig(rewritten), rewritten) << document;
  }
}

struct FilterCase {
  std::string name;
  std::string config;
  std::string expected;
};

class FilterCoreConfigCaseTest : public testing::TestWithParam<FilterCase> {};

// What a document put in the rewrite's place could hold.
TEST_P(FilterCoreConfigCaseTest, KeepsOnlyWhatTheTunnelNeeds) {
  EXPECT_EQ(FilterCoreConfig(GetParam().config), GetParam().expected);
}

// In the listeners case five inbounds go in and one comes out: the wrong address, the wrong type,
// a string and null are all refused. In the TUN case eleven members go in and the eight that the
// rewrite writes remain.
INSTANTIATE_TEST_SUITE_P(
    Documents, FilterCoreConfigCaseTest,
    testing::Values(
        FilterCase{"other_top_level_members_dropped",
                   R"({"experimental":{"cache_file":{"enabled":true,"path":"/etc/shadow"}},"ntp":{"enabled":true},)"
                   R"("route":{"final":"proxy"}})",
                   R"({"route":{"final":"proxy"}})"},
        FilterCase{"log_keeps_only_its_level", R"({"log":{"level":"trace","output":"/root/.profile"}})",
                   R"({"log":{"level":"trace"}})"},
        FilterCase{"log_not_an_object_dropped", R"({"log":"/etc/passwd"})", "{}"},
        FilterCase{"listeners_beyond_loopback_dropped",
                   R"({"inbounds":[{"type":"mixed","listen":"0.0.0.0","listen_port":1080},)"
                   R"({"type":"socks","listen":"127.0.0.1"},"tun",null,)"
                   R"({"type":"mixed","listen":"127.0.0.1","listen_port":10809}]})",
                   R"({"inbounds":[{"listen":"127.0.0.1","listen_port":10809,"type":"mixed"}]})"},
        FilterCase{"tun_inbound_keeps_the_rewrites_members",
                   R"({"inbounds":[{"type":"tun","tag":"tun-in","interface_name":"MorvaneVPN","address":["172.19.34.1/30"],)"
                   R"("mtu":1500,"auto_route":true,"strict_route":true,"stack":"mixed","auto_redirect":true,)"
                   R"("platform":{"http_proxy":{"enabled":true,"server":"0.0.0.0"}},"include_uid":[0]}]})",
                   R"({"inbounds":[{"address":["172.19.34.1/30"],"auto_route":true,"interface_name":"MorvaneVPN",)"
                   R"("mtu":1500,"stack":"mixed","strict_route":true,"tag":"tun-in","type":"tun"}]})"}),
    CaseName<FilterCase>);

// The array and the quoted "{}" are valid JSON but not objects; the other texts fail to parse,
// among them an object followed by a comment.
TEST(FilterCoreConfigTest, RefusesWhatIsNoJsonObject) {
  for (const std::string_view text : {"", "[]", "\"{}\"", "not json", "{} // tunnel", "{\"log\":"}) {
    EXPECT_EQ(FilterCoreConfig(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace morvane::host
