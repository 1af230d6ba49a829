// The app's document for one connect answer, through the host's rewrite, as
// ConnectTunnel runs it: endpoint, resolved address in place of the name,
// then the core's configuration. Every text is written out in full and the
// output is compared byte for byte.
//
// The app's documents below are written by hand in the app's member order
// for this connect answer:
//   serverAddress "ams-3.vpn.example.net", serverPort 443,
//   uuid "5f0c3a9e-8d2b-4c71-9e46-1b7a2f3d8c05", no flow (so "xtls-rprx-vision"),
//   sni "cdn.example.com", publicKey "jNXHt1yRo0vDuchQlIP6Z0ZvjT3KtzVI-T4E7RoLJS0",
//   shortId "6ba85179e30d4fc2"; resolver "https://1.1.1.1/dns-query".
// With ad blocking the app sends its full built-in list of ad and tracker
// suffixes; five of them stand in for that list here, which changes nothing
// about how the rule is rewritten.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/vpn_plugin/config_rewrite/proxy_outbound.h"
#include "host/vpn_plugin/config_rewrite/tun_settings.h"
#include "host/vpn_plugin/config_rewrite/tunnel_config.h"

namespace morvane::host {
namespace {

// The literals join with nothing between them, so this is one line of compact JSON. Its members
// are not in byte order ("log" comes before "dns"), so a mere copy could not equal kCoreConfig.
// The outbound's server and the TLS server_name hold different names, which lets the comparison
// show that the first is replaced and the second is left alone.
const std::string kAppDocument =
    R"({"log":{"level":"debug"},)"
    R"("dns":{"servers":[{"tag":"dns-remote","address":"https://1.1.1.1/dns-query","detour":"proxy"}],)"
    R"("rules":[],"final":"dns-remote"},)"
    R"("inbounds":[{"type":"mixed","tag":"mixed-in","listen":"127.0.0.1","listen_port":10809}],)"
    R"("outbounds":[{"type":"vless","tag":"proxy","server":"ams-3.vpn.example.net","server_port":443,)"
    R"("uuid":"5f0c3a9e-8d2b-4c71-9e46-1b7a2f3d8c05","flow":"xtls-rprx-vision",)"
    R"("tls":{"enabled":true,"server_name":"cdn.example.com","utls":{"enabled":true,"fingerprint":"chrome"},)"
    R"("reality":{"enabled":true,"public_key":"jNXHt1yRo0vDuchQlIP6Z0ZvjT3KtzVI-T4E7RoLJS0",)"
    R"("short_id":"6ba85179e30d4fc2"}}},)"
    R"({"type":"direct","tag":"direct"},{"type":"block","tag":"block"}],)"
    R"("route":{"rules":[{"ip_is_private":true,"outbound":"direct"}],"final":"proxy"}})";

// The same document with one more route rule, after the private address rule, that sends a
// domain_suffix list to the block outbound. Keep the rest equal to kAppDocument, so that a
// difference between the two expected outputs comes from that rule alone.
const std::string kAppDocumentWithAdBlocking =
    R"({"log":{"level":"debug"},)"
    R"("dns":{"servers":[{"tag":"dns-remote","address":"https://1.1.1.1/dns-query","detour":"proxy"}],)"
    R"("rules":[],"final":"dns-remote"},)"
    R"("inbounds":[{"type":"mixed","tag":"mixed-in","listen":"127.0.0.1","listen_port":10809}],)"
    R"("outbounds":[{"type":"vless","tag":"proxy","server":"ams-3.vpn.example.net","server_port":443,)"
    R"("uuid":"5f0c3a9e-8d2b-4c71-9e46-1b7a2f3d8c05","flow":"xtls-rprx-vision",)"
    R"("tls":{"enabled":true,"server_name":"cdn.example.com","utls":{"enabled":true,"fingerprint":"chrome"},)"
    R"("reality":{"enabled":true,"public_key":"jNXHt1yRo0vDuchQlIP6Z0ZvjT3KtzVI-T4E7RoLJS0",)"
    R"("short_id":"6ba85179e30d4fc2"}}},)"
    R"({"type":"direct","tag":"direct"},{"type":"block","tag":"block"}],)"
    R"("route":{"rules":[{"ip_is_private":true,"outbound":"direct"},)"
    R"({"domain_suffix":["doubleclick.net","googlesyndication.com","adnxs.com","scorecardresearch.com",)"
    R"("coinhive.com"],"outbound":"block"}],"final":"proxy"}})";

// What the resolver gave for the server, and the physical interface it used.
const std::string kResolvedAddress = "203.0.113.10";
// Comes out as default_interface in the route. The app's documents have no such member, so with an
// empty name the output would lack it.
const std::string kPhysicalInterface = "Ethernet";

const std::vector<std::string> kSplitPaths = {
    "C:\\Program Files\\Mozilla Firefox\\firefox.exe",
    "C:\\Users\\Zoë\\AppData\\Local\\Discord\\app-1.0.9\\Discord.exe",
};

// Object members are in byte order at each level, while arrays keep their order. The TUN inbound
// stands behind the mixed one, and three route rules stand before the app's own. The DNS server's
// address has been split into type and server, and its path is gone. There is no default_mark
// because TunSettings{} has no socketMark, and the DNS rules stay empty because no route rule
// blocks a suffix list.
const std::string kCoreConfig =
    R"({"dns":{"final":"dns-remote","rules":[],)"
    R"("servers":[{"detour":"proxy","server":"1.1.1.1","tag":"dns-remote","type":"https"}]},)"
    R"("inbounds":[{"listen":"127.0.0.1","listen_port":10809,"tag":"mixed-in","type":"mixed"},)"
    R"({"address":["172.19.34.1/30"],"auto_route":true,"interface_name":"MorvaneVPN","mtu":1500,)"
    R"("stack":"mixed","strict_route":true,"tag":"tun-in","type":"tun"}],)"
    R"("log":{"level":"debug"},)"
    R"("outbounds":[{"flow":"xtls-rprx-vision","server":"203.0.113.10","server_port":443,"tag":"proxy",)"
    R"("tls":{"enabled":true,"reality":{"enabled":true,"public_key":"jNXHt1yRo0vDuchQlIP6Z0ZvjT3KtzVI-T4E7RoLJS0",)"
    R"("short_id":"6ba85179e30d4fc2"},"server_name":"cdn.example.com","utls":{"enabled":true,"fingerprint":"chrome"}},)"
    R"("type":"vless","uuid":"5f0c3a9e-8d2b-4c71-9e46-1b7a2f3d8c05"},)"
    R"({"tag":"direct","type":"direct"},{"tag":"block","type":"block"}],)"
    R"("route":{"auto_detect_interface":true,"default_interface":"Ethernet","final":"proxy",)"
    R"("rules":[{"action":"sniff"},{"action":"hijack-dns","protocol":"dns"},)"
    R"({"outbound":"direct","process_path":["C:\\Program Files\\Mozilla Firefox\\firefox.exe",)"
    R"("C:\\Users\\Zoë\\AppData\\Local\\Discord\\app-1.0.9\\Discord.exe"]},)"
    R"({"ip_is_private":true,"outbound":"direct"}]}})";

// Differs from kCoreConfig in two places. The block rule is still in the route, last as the app
// sent it, and its five suffixes appear a second time in an NXDOMAIN rule under dns. Both lists
// keep the app's order, since sorting applies to object members and not to array elements.
const std::string kCoreConfigWithAdBlocking =
    R"({"dns":{"final":"dns-remote",)"
    R"("rules":[{"action":"predefined","domain_suffix":["doubleclick.net","googlesyndication.com","adnxs.com",)"
    R"("scorecardresearch.com","coinhive.com"],"rcode":"NXDOMAIN"}],)"
    R"("servers":[{"detour":"proxy","server":"1.1.1.1","tag":"dns-remote","type":"https"}]},)"
    R"("inbounds":[{"listen":"127.0.0.1","listen_port":10809,"tag":"mixed-in","type":"mixed"},)"
    R"({"address":["172.19.34.1/30"],"auto_route":true,"interface_name":"MorvaneVPN","mtu":1500,)"
    R"("stack":"mixed","strict_route":true,"tag":"tun-in","type":"tun"}],)"
    R"("log":{"level":"debug"},)"
    R"("outbounds":[{"flow":"xtls-rprx-vision","server":"203.0.113.10","server_port":443,"tag":"proxy",)"
    R"("tls":{"enabled":true,"reality":{"enabled":true,"public_key":"jNXHt1yRo0vDuchQlIP6Z0ZvjT3KtzVI-T4E7RoLJS0",)"
    R"("short_id":"6ba85179e30d4fc2"},"server_name":"cdn.example.com","utls":{"enabled":true,"fingerprint":"chrome"}},)"
    R"("type":"vless","uuid":"5f0c3a9e-8d2b-4c71-9e46-1b7a2f3d8c05"},)"
    R"({"tag":"direct","type":"direct"},{"tag":"block","type":"block"}],)"
    R"("route":{"auto_detect_interface":true,"default_interface":"Ethernet","final":"proxy",)"
    R"("rules":[{"action":"sniff"},{"action":"hijack-dns","protocol":"dns"},)"
    R"({"outbound":"direct","process_path":["C:\\Program Files\\Mozilla Firefox\\firefox.exe",)"
    R"("C:\\Users\\Zoë\\AppData\\Local\\Discord\\app-1.0.9\\Discord.exe"]},)"
    R"({"ip_is_private":true,"outbound":"direct"},)"
    R"({"domain_suffix":["doubleclick.net","googlesyndication.com","adnxs.com","scorecardresearch.com",)"
    R"("coinhive.com"],"outbound":"block"}]}})";

struct FixtureCase {
  // Becomes part of the test's name, so it must be unique in the table and use letters, digits and
  // underscores.
  std::string name;
  std::string appDocument;
  std::string coreConfig;
};

class AppDocumentRewriteTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(AppDocumentRewriteTest, BecomesTheCoresConfiguration) {
  const FixtureCase& c = GetParam();

  // Reads the app's own text, before ReplaceServerAddress puts the resolved address where the name
  // was.
  const std::optional<ServerEndpoint> endpoint = ExtractServerEndpoint(c.appDocument);
  ASSERT_TRUE(endpoint.has_value());
  // The inner parentheses keep the macro from taking the comma between the braces as the start of
  // another argument.
  EXPECT_EQ(*endpoint, (ServerEndpoint{"ams-3.vpn.example.net", 443}));

  // The result is text again, which BuildTunnelConfig parses afresh. If it were no longer a JSON
  // object, BuildTunnelConfig would return it unchanged and the comparison below would fail.
  const std::string withAddress = ReplaceServerAddress(c.appDocument, kResolvedAddress);
  // The default TunSettings supply the adapter name, address, MTU, stack and strict routing that
  // both expected texts spell out, so a changed default has to be changed there too.
  EXPECT_EQ(BuildTunnelConfig(withAddress, TunSettings{}, kSplitPaths, kPhysicalInterface), c.coreConfig);
}

// The lambda takes the case's name for the report, so a failure ends in /without_ad_blocking or
// /with_ad_blocking instead of an index.
INSTANTIATE_TEST_SUITE_P(
    ConnectAnswer, AppDocumentRewriteTest,
    testing::Values(FixtureCase{"without_ad_blocking", kAppDocument, kCoreConfig},
                    FixtureCase{"with_ad_blocking", kAppDocumentWithAdBlocking, kCoreConfigWithAdBlocking}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace morvane::host
