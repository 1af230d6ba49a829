/*
 * Compares the rewrite's output with texts written out by hand, byte for byte. One group of tests
 * runs BuildTunnelConfig as a whole: what it adds, what it drops, how the settings show up and
 * what a second run does. Another group runs UpgradeDnsServers and AddBlockedDomainDnsRule alone
 * on a parsed document, through Rewritten. Since WriteCompactJson sorts members by name, the
 * expected texts must have theirs in that order too, whatever the order in the input. The expected
 * texts are put together from shared pieces, so a change to one of these pieces reaches many cases
 * at once.
 */
#include "host/vpn_plugin/config_rewrite/tunnel_config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/vpn_plugin/config_rewrite/strict_json.h"
#include "host/vpn_plugin/config_rewrite/test_case_name.h"

namespace morvane::host {
namespace {

// The pieces every rewrite adds, in output form.
const std::string kTun =
    R"({"address":["172.19.34.1/30"],"auto_route":true,"interface_name":"MorvaneVPN","mtu":1500,)"
    R"("stack":"mixed","strict_route":true,"tag":"tun-in","type":"tun"})";
// Two rules without the brackets of an array, so that a case can put further rules behind them
// after a comma.
const std::string kFrontRules = R"({"action":"sniff"},{"action":"hijack-dns","protocol":"dns"})";
// The whole route member for a document that adds nothing of its own, with no split paths and no
// interface name. It is built from kFrontRules, which must stay defined above it: globals in one
// source file are initialised from top to bottom, and an earlier use would read a string not yet
// constructed.
const std::string kBareRoute = R"("route":{"auto_detect_interface":true,"rules":[)" + kFrontRules + "]}";

struct BuildCase {
  std::string name;
  // Any text, not necessarily JSON; the cases named "unchanged" expect it back exactly, spaces and
  // comments included.
  std::string config;
  std::vector<std::string> splitPaths;
  // Empty means that no name is given, and then the document's own default_interface decides what
  // the output has.
  std::string physicalInterfaceName;
  std::string expected;
};

class BuildTunnelConfigTest : public testing::TestWithParam<BuildCase> {};

// Runs with the default settings, which is what kTun describes. Other settings have tests of their
// own below.
TEST_P(BuildTunnelConfigTest, GivesTheCoresConfiguration) {
  const BuildCase& c = GetParam();
  EXPECT_EQ(BuildTunnelConfig(c.config, TunSettings{}, c.splitPaths, c.physicalInterfaceName), c.expected);
}

// A member of the wrong kind is replaced and not refused: "inbounds" as an object or "route" as an
// array gives the same output as an empty document. The not_json_unchanged case passes a split
// path and an interface name to show that neither is applied to a text that does not parse. Where
// a path holds non-ASCII bytes, the expected text changes from raw to ordinary literals for the \x
// escapes, and there JSON's doubled backslash takes four characters. In invalid_utf8_split_path
// the byte FF is written as EF BF BD.
INSTANTIATE_TEST_SUITE_P(
    Configs, BuildTunnelConfigTest,
    testing::Values(
        BuildCase{"empty_document", "{}", {}, "", R"({"inbounds":[)" + kTun + "]," + kBareRoute + "}"},
        BuildCase{"tun_after_the_mixed_inbound",
                  R"({"inbounds":[{"type":"mixed","tag":"mixed-in","listen":"127.0.0.1","listen_port":10809}]})",
                  {},
                  "",
                  R"({"inbounds":[{"listen":"127.0.0.1","listen_port":10809,"tag":"mixed-in","type":"mixed"},)" +
                      kTun + "]," + kBareRoute + "}"},
        BuildCase{"inbounds_not_an_array", R"({"inbounds":{"type":"mixed"}})", {}, "",
                  R"({"inbounds":[)" + kTun + "]," + kBareRoute + "}"},
        BuildCase{"route_not_an_object", R"({"route":["proxy"]})", {}, "",
                  R"({"inbounds":[)" + kTun + "]," + kBareRoute + "}"},
        BuildCase{"rules_not_an_array", R"({"route":{"rules":"direct","final":"proxy"}})", {}, "",
                  R"({"inbounds":[)" + kTun + R"(],"route":{"auto_detect_interface":true,"final":"proxy","rules":[)" +
                      kFrontRules + "]}}"},
        BuildCase{"empty_split_list",
                  R"({"route":{"rules":[{"ip_is_private":true,"outbound":"direct"}],"final":"proxy"}})",
                  {},
                  "",
                  R"({"inbounds":[)" + kTun + R"(],"route":{"auto_detect_interface":true,"final":"proxy","rules":[)" +
                      kFrontRules + R"(,{"ip_is_private":true,"outbound":"direct"}]}})"},
        BuildCase{"split_paths_third_as_given",
                  R"({"route":{"rules":[{"ip_is_private":true,"outbound":"direct"}],"final":"proxy"}})",
                  {"C:\\Program Files\\Steam\\steam.exe", "d:/Games/GAME.EXE", "C:\\Users\\Zo\xC3\xAB\\app.exe"},
                  "",
                  R"({"inbounds":[)" + kTun + R"(],"route":{"auto_detect_interface":true,"final":"proxy","rules":[)" +
                      kFrontRules +
                      R"(,{"outbound":"direct","process_path":["C:\\Program Files\\Steam\\steam.exe",)"
                      "\"d:/Games/GAME.EXE\",\"C:\\\\Users\\\\Zo\xC3\xAB\\\\app.exe\"]},"
                      R"({"ip_is_private":true,"outbound":"direct"}]}})"},
        BuildCase{"invalid_utf8_split_path", "{}", {"C:\\a\xFF.exe"}, "",
                  R"({"inbounds":[)" + kTun + R"(],"route":{"auto_detect_interface":true,"rules":[)" + kFrontRules +
                      ",{\"outbound\":\"direct\",\"process_path\":[\"C:\\\\a\xEF\xBF\xBD.exe\"]}]}}"},
        BuildCase{"physical_interface_name", "{}", {}, "Ethernet 2",
                  R"({"inbounds":[)" + kTun +
                      R"(],"route":{"auto_detect_interface":true,"default_interface":"Ethernet 2","rules":[)" +
                      kFrontRules + "]}}"},
        BuildCase{"empty_interface_name_keeps_default_interface", R"({"route":{"default_interface":"eth9"}})", {}, "",
                  R"({"inbounds":[)" + kTun +
                      R"(],"route":{"auto_detect_interface":true,"default_interface":"eth9","rules":[)" +
                      kFrontRules + "]}}"},
        BuildCase{"interface_name_replaces_default_interface", R"({"route":{"default_interface":"eth9"}})", {},
                  "Wi-Fi",
                  R"({"inbounds":[)" + kTun +
                      R"(],"route":{"auto_detect_interface":true,"default_interface":"Wi-Fi","rules":[)" +
                      kFrontRules + "]}}"},
        BuildCase{"auto_detect_interface_always_true", R"({"route":{"auto_detect_interface":false}})", {}, "",
                  R"({"inbounds":[)" + kTun + "]," + kBareRoute + "}"},
        BuildCase{"outbounds_and_log_level_pass_through",
                  R"({"log":{"level":"debug"},"outbounds":[{"type":"vless","server":"vpn.example.net",)"
                  R"("server_port":443,"multiplex":{"enabled":true}},{"type":"direct","tag":"direct"}]})",
                  {},
                  "",
                  R"({"inbounds":[)" + kTun +
                      R"(],"log":{"level":"debug"},"outbounds":[{"multiplex":{"enabled":true},)"
                      R"("server":"vpn.example.net","server_port":443,"type":"vless"},{"tag":"direct","type":"direct"}],)" +
                      kBareRoute + "}"},
        BuildCase{"dns_servers_in_server_form_and_rules_as_sent",
                  R"({"dns":{"servers":[{"tag":"dns-remote","address":"https://1.1.1.1/dns-query","detour":"proxy"}],)"
                  R"("rules":[],"final":"dns-remote"}})",
                  {},
                  "",
                  R"({"dns":{"final":"dns-remote","rules":[],"servers":[{"detour":"proxy","server":"1.1.1.1",)"
                  R"("tag":"dns-remote","type":"https"}]},"inbounds":[)" +
                      kTun + "]," + kBareRoute + "}"},
        BuildCase{"tls_dns_server_keeps_its_port", R"({"dns":{"servers":[{"address":"tls://8.8.8.8:853"}]}})", {}, "",
                  R"({"dns":{"servers":[{"server":"8.8.8.8:853","type":"tls"}]},"inbounds":[)" + kTun + "]," +
                      kBareRoute + "}"},
        BuildCase{"block_rule_answered_with_nxdomain",
                  R"({"dns":{"rules":[]},"route":{"rules":[{"domain_suffix":["ads.example","track.example"],)"
                  R"("outbound":"block"}]}})",
                  {},
                  "",
                  R"({"dns":{"rules":[{"action":"predefined","domain_suffix":["ads.example","track.example"],)"
                  R"("rcode":"NXDOMAIN"}]},"inbounds":[)" +
                      kTun + R"(],"route":{"auto_detect_interface":true,"rules":[)" + kFrontRules +
                      R"(,{"domain_suffix":["ads.example","track.example"],"outbound":"block"}]}})"},
        BuildCase{"not_json_unchanged", R"({"inbounds":[)", {"C:\\app.exe"}, "Ethernet", R"({"inbounds":[)"},
        BuildCase{"comment_unchanged", "{} // tunnel", {}, "", "{} // tunnel"},
        BuildCase{"array_document_unchanged", R"([{"inbounds":[]}])", {}, "", R"([{"inbounds":[]}])"},
        BuildCase{"null_document_unchanged", "null", {}, "", "null"},
        BuildCase{"text_document_unchanged", R"("config")", {}, "", R"("config")"}),
    CaseName<BuildCase>);

// Every setting that goes into the inbound differs from its default here, so one that was ignored
// would show. The member auto_route has no setting and stays true.
TEST(BuildTunnelConfigTest, TheInboundCarriesTheGivenSettings) {
  TunSettings settings;
  // A UTF-16 string whose U+00EB has to become the two UTF-8 bytes C3 AB. The expected text holds
  // them in an ordinary literal between two raw ones, because \x escapes do not work in a raw
  // literal.
  settings.interfaceName = u"Zo\u00EB VPN";
  settings.address = "10.7.0.1/30";
  settings.mtu = 9000;
  settings.strictRoute = false;
  settings.stack = "gvisor";
  EXPECT_EQ(BuildTunnelConfig("{}", settings, {}, ""),
            R"({"inbounds":[{"address":["10.7.0.1/30"],"auto_route":true,"interface_name":"Zo)"
            "\xC3\xAB"
            R"( VPN","mtu":9000,"stack":"gvisor","strict_route":false,"tag":"tun-in","type":"tun"}],)" +
                kBareRoute + "}");
}

// The settings' mark wins over one in the document, and without a mark in the settings the
// document's stays.
TEST(BuildTunnelConfigTest, TheRouteCarriesTheSettingsSocketMark) {
  TunSettings settings;
  // JSON has no hexadecimal numbers, so the output shows it in decimal: 0x4d is 77 and 0x56 is 86,
  // and 77 * 256 + 86 is 19798.
  settings.socketMark = 0x4d56;
  EXPECT_EQ(BuildTunnelConfig(R"({"route":{"default_mark":1,"final":"proxy"}})", settings, {}, "eth0"),
            R"({"inbounds":[)" + kTun +
                R"(],"route":{"auto_detect_interface":true,"default_interface":"eth0","default_mark":19798,)"
                R"("final":"proxy","rules":[)" +
                kFrontRules + "]}}");
  // Without one, the document's own stays.
  EXPECT_EQ(BuildTunnelConfig(R"({"route":{"default_mark":1}})", TunSettings{}, {}, ""),
            R"({"inbounds":[)" + kTun + R"(],"route":{"auto_detect_interface":true,"default_mark":1,"rules":[)" +
                kFrontRules + "]}}");
}

// Records what happens when the output is fed back in. The TUN inbound is replaced, because those
// already in the document are dropped before the new one is added. The rules are inserted without
// looking for earlier copies, so they pile up.
TEST(BuildTunnelConfigTest, ASecondRewriteAddsTheRulesAgainButKeepsOneTunInbound) {
  const std::string config =
      R"({"inbounds":[{"type":"mixed","tag":"mixed-in","listen":"127.0.0.1"}],)"
      R"("route":{"rules":[{"domain_suffix":["ads.example"],"outbound":"block"}]}})";
  // This is a raw literal, so its two backslashes are JSON's escape for the single one in the path
  // passed to BuildTunnelConfig below.
  const std::string split = R"({"outbound":"direct","process_path":["C:\\app.exe"]})";
  const std::string block = R"({"domain_suffix":["ads.example"],"outbound":"block"})";
  const std::string nxdomain = R"({"action":"predefined","domain_suffix":["ads.example"],"rcode":"NXDOMAIN"})";
  const std::string mixed = R"({"listen":"127.0.0.1","tag":"mixed-in","type":"mixed"})";

  // The first run creates "dns", which the input lacks, to hold the NXDOMAIN rule. The route then
  // has four rules: sniff, hijack-dns, the split rule and the app's block rule.
  const std::string once = BuildTunnelConfig(config, TunSettings{}, {"C:\\app.exe"}, "Ethernet");
  EXPECT_EQ(once, R"({"dns":{"rules":[)" + nxdomain + R"(]},"inbounds":[)" + mixed + "," + kTun +
                      R"(],"route":{"auto_detect_interface":true,"default_interface":"Ethernet","rules":[)" +
                      kFrontRules + "," + split + "," + block + "]}}");

  // The second run puts three more rules in front, which makes seven. The block rule is still in
  // the route, so its suffix is collected again and a second NXDOMAIN rule is appended. Members
  // that are simply assigned, such as default_interface, stay single.
  EXPECT_EQ(BuildTunnelConfig(once, TunSettings{}, {"C:\\app.exe"}, "Ethernet"),
            R"({"dns":{"rules":[)" + nxdomain + "," + nxdomain + R"(]},"inbounds":[)" + mixed + "," + kTun +
                R"(],"route":{"auto_detect_interface":true,"default_interface":"Ethernet","rules":[)" +
                kFrontRules + "," + split + "," + kFrontRules + "," + split + "," + block + "]}}");
}

// The core runs its configuration with administrator rights, and the text
// may come from a file the user can write: nothing in it may have the core
// write files or listen beyond this machine.
struct SafeFormCase {
  std::string name;
  std::string config;
  // The output without the TUN inbound and the route the rewrite adds.
  std::string expected;
};

class SafeFormTest : public testing::TestWithParam<SafeFormCase> {};

// No split paths and no interface name are passed, so what the rewrite adds is the same in each
// case and the differences come from the document. The comparison covers the complete output.
TEST_P(SafeFormTest, KeepsOnlyWhatTheTunnelNeeds) {
  const SafeFormCase& c = GetParam();
  EXPECT_EQ(BuildTunnelConfig(c.config, TunSettings{}, {}, ""), c.expected);
}

// Gives the complete "inbounds" member with kTun last. The comma is added only when there are
// inbounds before it, as "[,{...}]" would not be JSON. The argument is one or more objects already
// separated by commas, in output form.
std::string WithTun(const std::string& inbounds) {
  return R"("inbounds":[)" + inbounds + (inbounds.empty() ? "" : ",") + kTun + "]";
}

// In only_mixed_inbounds_on_loopback_kept one of ten entries survives. Type and listen address are
// compared exactly: "Mixed" with a capital fails, and so does the loopback address with a space
// behind it. An inbound without "listen" is dropped too, as are entries that are not objects. The
// one that is kept keeps its further members, here "sniff". A log object without a level stays as
// {}, whereas a log that is not an object disappears. In the expected texts "log" stands between
// "inbounds" and "route", its place in byte order.
INSTANTIATE_TEST_SUITE_P(
    Documents, SafeFormTest,
    testing::Values(
        SafeFormCase{"other_top_level_members_dropped",
                     R"({"experimental":{"clash_api":{"external_controller":"0.0.0.0:9090"}},)"
                     R"("ntp":{"enabled":true},"endpoints":[{"type":"wireguard"}],"certificate":{"store":"none"},)"
                     R"("testMode":{"exitAtOnce":true}})",
                     "{" + WithTun("") + "," + kBareRoute + "}"},
        SafeFormCase{"log_keeps_only_its_level",
                     R"({"log":{"level":"trace","output":"/etc/cron.d/job","timestamp":true,"disabled":false}})",
                     "{" + WithTun("") + R"(,"log":{"level":"trace"},)" + kBareRoute + "}"},
        SafeFormCase{"log_without_a_level_left_empty", R"({"log":{"output":"/root/.profile"}})",
                     "{" + WithTun("") + R"(,"log":{},)" + kBareRoute + "}"},
        SafeFormCase{"log_not_an_object_dropped", R"({"log":"/etc/passwd"})", "{" + WithTun("") + "," + kBareRoute + "}"},
        SafeFormCase{"only_mixed_inbounds_on_loopback_kept",
                     R"({"inbounds":[{"type":"mixed","tag":"open","listen":"0.0.0.0","listen_port":1080},)"
                     R"({"type":"mixed","listen":"::","listen_port":1081},{"type":"mixed","listen_port":1082},)"
                     R"({"type":"socks","listen":"127.0.0.1","listen_port":1083},)"
                     R"({"type":"Mixed","listen":"127.0.0.1"},{"type":"mixed","listen":"127.0.0.1 "},"mixed",null,)"
                     R"({"type":"tun","interface_name":"other"},)"
                     R"({"type":"mixed","tag":"mixed-in","listen":"127.0.0.1","listen_port":10809,"sniff":true}]})",
                     "{" + WithTun(R"({"listen":"127.0.0.1","listen_port":10809,"sniff":true,"tag":"mixed-in","type":"mixed"})") +
                         "," + kBareRoute + "}"},
        SafeFormCase{"inbounds_in_order",
                     R"({"inbounds":[{"type":"mixed","tag":"a","listen":"127.0.0.1"},)"
                     R"({"type":"http","listen":"127.0.0.1"},{"type":"mixed","tag":"b","listen":"127.0.0.1"}]})",
                     "{" + WithTun(R"({"listen":"127.0.0.1","tag":"a","type":"mixed"},{"listen":"127.0.0.1","tag":"b","type":"mixed"})") +
                         "," + kBareRoute + "}"}),
    CaseName<SafeFormCase>);

// Used by both suites below, whose functions edit a parsed document instead of taking and
// returning text.
struct InPlaceCase {
  std::string name;
  std::string document;
  std::string expected;
};

// Parses the text, lets the given function edit the document and writes it out. Both functions
// under test have this signature, so either can be passed by name. Nothing is cut down or added
// around the call, unlike in BuildTunnelConfig, and the output shows the effect of that one
// function plus the sorting of members.
std::string Rewritten(const std::string& text, void (*rewrite)(nlohmann::json&)) {
  std::optional<nlohmann::json> document = ParseStrictJson(text);
  // A mistake in a case's JSON gives this text, which is not the expected output of any case, so
  // the test fails with a readable message instead of dereferencing an empty optional.
  if (!document) return "not JSON";
  rewrite(*document);
  return WriteCompactJson(*document);
}

class UpgradeDnsServersTest : public testing::TestWithParam<InPlaceCase> {};

// Also covers documents in which there is nothing to rewrite; they must come out with the same
// content.
TEST_P(UpgradeDnsServersTest, WritesServersInTheCoresForm) {
  EXPECT_EQ(Rewritten(GetParam().document, UpgradeDnsServers), GetParam().expected);
}

// Wraps the same surroundings around the input and the expected text, so that a case shows just
// the array elements. Either argument may hold several elements separated by commas, as in
// each_in_order. The expected one needs its members in byte order even where nothing is rewritten:
// null_type_counts_as_a_type goes in as type, address and comes out as address, type.
InPlaceCase Server(std::string name, const std::string& server, const std::string& expected) {
  return {std::move(name), R"({"dns":{"servers":[)" + server + "]}}", R"({"dns":{"servers":[)" + expected + "]}}"};
}

// In user_and_port_stay_in_host the first "://" ends the scheme "h3", and the first slash after it
// ends the host, so the later "://" falls into the dropped path. The text "://" alone has its
// separator at 0, which leaves both type and server empty, yet it is rewritten. ":/" and an
// address with a single slash contain no separator and stay as they are. An existing "type"
// protects the address even when it is null, because its presence is tested and not its value,
// while an existing "server" is overwritten.
INSTANTIATE_TEST_SUITE_P(
    Documents, UpgradeDnsServersTest,
    testing::Values(
        Server("https_path_dropped", R"({"tag":"dns-remote","address":"https://1.1.1.1/dns-query","detour":"proxy"})",
               R"({"detour":"proxy","server":"1.1.1.1","tag":"dns-remote","type":"https"})"),
        Server("https_host_name", R"({"address":"https://dns.example.org/dns-query"})",
               R"({"server":"dns.example.org","type":"https"})"),
        Server("tls_host_and_port", R"({"address":"tls://8.8.8.8:853"})", R"({"server":"8.8.8.8:853","type":"tls"})"),
        Server("user_and_port_stay_in_host", R"({"address":"h3://user@dns.example:8443/a/b://c"})",
               R"({"server":"user@dns.example:8443","type":"h3"})"),
        Server("nothing_decoded", R"({"address":"https://dns%2Eexample/q%20"})",
               R"({"server":"dns%2Eexample","type":"https"})"),
        Server("bare_address_stays", R"({"address":"8.8.8.8"})", R"({"address":"8.8.8.8"})"),
        Server("local_stays", R"({"address":"local"})", R"({"address":"local"})"),
        Server("short_address_stays", R"({"address":":/"})", R"({"address":":/"})"),
        Server("single_slash_stays", R"({"address":"https:/dns.example"})", R"({"address":"https:/dns.example"})"),
        Server("separator_at_start_gives_empty_type", R"({"address":"://dns.example/x"})",
               R"({"server":"dns.example","type":""})"),
        Server("separator_only", R"({"address":"://"})", R"({"server":"","type":""})"),
        Server("scheme_only", R"({"address":"udp://"})", R"({"server":"","type":"udp"})"),
        Server("existing_type_stays", R"({"type":"udp","address":"https://x.example/y"})",
               R"({"address":"https://x.example/y","type":"udp"})"),
        Server("null_type_counts_as_a_type", R"({"type":null,"address":"https://x.example/y"})",
               R"({"address":"https://x.example/y","type":null})"),
        Server("existing_server_replaced", R"({"server":"old.example","address":"https://new.example/dns-query"})",
               R"({"server":"new.example","type":"https"})"),
        Server("address_not_a_string_stays", R"({"address":["https://x.example/y"]})",
               R"({"address":["https://x.example/y"]})"),
        Server("no_address_stays", R"({"tag":"dns-local"})", R"({"tag":"dns-local"})"),
        Server("non_objects_stay", R"("https://x.example/y",1,null)", R"("https://x.example/y",1,null)"),
        Server("each_in_order", R"({"address":"tls://a.example"},{"address":"local"},{"address":"quic://b.example/q"})",
               R"({"server":"a.example","type":"tls"},{"address":"local"},{"server":"b.example","type":"quic"})"),
        InPlaceCase{"servers_not_an_array", R"({"dns":{"servers":{"address":"https://x.example/y"}}})",
                    R"({"dns":{"servers":{"address":"https://x.example/y"}}})"},
        InPlaceCase{"dns_not_an_object", R"({"dns":[{"servers":[{"address":"https://x.example/y"}]}]})",
                    R"({"dns":[{"servers":[{"address":"https://x.example/y"}]}]})"},
        InPlaceCase{"no_dns", R"({"outbounds":[]})", R"({"outbounds":[]})"},
        InPlaceCase{"document_not_an_object", R"([{"dns":{"servers":[{"address":"https://x.example/y"}]}}])",
                    R"([{"dns":{"servers":[{"address":"https://x.example/y"}]}}])"}),
    CaseName<InPlaceCase>);

class AddBlockedDomainDnsRuleTest : public testing::TestWithParam<InPlaceCase> {};

// The route has to come out unchanged in each case, since the suffixes are copied to the DNS rule
// and not moved.
TEST_P(AddBlockedDomainDnsRuleTest, AnswersBlockedSuffixesWithNxdomain) {
  EXPECT_EQ(Rewritten(GetParam().document, AddBlockedDomainDnsRule), GetParam().expected);
}

// Builds a case whose input has a route and no "dns". The third argument is the start of the
// expected document up to the route: "{" when no DNS rule is expected, otherwise the opening
// brace, the "dns" member and a comma. The rules appear in both texts, so they must be given in
// output form, with "domain_suffix" before "outbound".
InPlaceCase Rules(std::string name, const std::string& rules, const std::string& dns) {
  return {std::move(name), R"({"route":{"rules":[)" + rules + "]}}", dns + R"("route":{"rules":[)" + rules + "]}}"};
}

// The rule in output form. The argument is the inside of the JSON array, quotes and commas
// included, which lets a case list elements that are not strings.
std::string Nxdomain(const std::string& suffixes) {
  return R"({"action":"predefined","domain_suffix":[)" + suffixes + R"(],"rcode":"NXDOMAIN"})";
}

// Two block rules give one DNS rule: the lists b, a and c become b, a, c, in the order of the
// rules and without sorting, and it goes behind the DNS rule already there. The outbound must be
// exactly the string "block", so "Block" and ["block"] add nothing. Elements are copied whatever
// their kind, including 5, an object and an empty string. A "dns" that is not an object is
// replaced when there is a suffix to add, but stays as sent when there is none. When just "rules"
// is of the wrong kind, the other DNS members, such as "final", are kept.
INSTANTIATE_TEST_SUITE_P(
    Documents, AddBlockedDomainDnsRuleTest,
    testing::Values(
        InPlaceCase{"no_block_rule_leaves_dns_rules_as_sent",
                    R"({"dns":{"rules":[]},"route":{"rules":[{"ip_is_private":true,"outbound":"direct"}]}})",
                    R"({"dns":{"rules":[]},"route":{"rules":[{"ip_is_private":true,"outbound":"direct"}]}})"},
        InPlaceCase{"two_block_rules_merged_in_order",
                    R"({"dns":{"rules":[{"domain":["x.example"],"server":"dns-remote"}]},"route":{"rules":[)"
                    R"({"domain_suffix":["b.example","a.example"],"outbound":"block"},)"
                    R"({"ip_is_private":true,"outbound":"direct"},)"
                    R"({"domain_suffix":["c.example"],"outbound":"block"}]}})",
                    R"({"dns":{"rules":[{"domain":["x.example"],"server":"dns-remote"},)" +
                        Nxdomain(R"("b.example","a.example","c.example")") +
                        R"(]},"route":{"rules":[{"domain_suffix":["b.example","a.example"],"outbound":"block"},)"
                        R"({"ip_is_private":true,"outbound":"direct"},)"
                        R"({"domain_suffix":["c.example"],"outbound":"block"}]}})"},
        Rules("dns_created", R"({"domain_suffix":["ads.example"],"outbound":"block"})",
              R"({"dns":{"rules":[)" + Nxdomain(R"("ads.example")") + "]},"),
        Rules("elements_copied_as_they_are", R"({"domain_suffix":["ads.example",5,{"x":1},""],"outbound":"block"})",
              R"({"dns":{"rules":[)" + Nxdomain(R"("ads.example",5,{"x":1},"")") + "]},"),
        Rules("suffix_text_not_collected", R"({"domain_suffix":"ads.example","outbound":"block"})", "{"),
        Rules("empty_suffix_list_adds_nothing", R"({"domain_suffix":[],"outbound":"block"})", "{"),
        Rules("other_outbounds_not_collected",
              R"({"domain_suffix":["a.example"],"outbound":"Block"},)"
              R"({"domain_suffix":["b.example"],"outbound":"direct"})",
              "{"),
        Rules("outbound_not_a_string", R"({"domain_suffix":["a.example"],"outbound":["block"]})", "{"),
        Rules("non_object_rules_skipped", R"("block",null,{"domain_suffix":["a.example"],"outbound":"block"})",
              R"({"dns":{"rules":[)" + Nxdomain(R"("a.example")") + "]},"),
        InPlaceCase{"dns_not_an_object_replaced",
                    R"({"dns":"local","route":{"rules":[{"domain_suffix":["a.example"],"outbound":"block"}]}})",
                    R"({"dns":{"rules":[)" + Nxdomain(R"("a.example")") +
                        R"(]},"route":{"rules":[{"domain_suffix":["a.example"],"outbound":"block"}]}})"},
        InPlaceCase{"dns_rules_not_an_array_replaced",
                    R"({"dns":{"final":"dns-remote","rules":{"server":"x"}},)"
                    R"("route":{"rules":[{"domain_suffix":["a.example"],"outbound":"block"}]}})",
                    R"({"dns":{"final":"dns-remote","rules":[)" + Nxdomain(R"("a.example")") +
                        R"(]},"route":{"rules":[{"domain_suffix":["a.example"],"outbound":"block"}]}})"},
        InPlaceCase{"wrong_dns_kept_without_suffixes", R"({"dns":"local","route":{"rules":[]}})",
                    R"({"dns":"local","route":{"rules":[]}})"},
        InPlaceCase{"route_rules_not_an_array",
                    R"({"route":{"rules":{"domain_suffix":["a.example"],"outbound":"block"}}})",
                    R"({"route":{"rules":{"domain_suffix":["a.example"],"outbound":"block"}}})"},
        InPlaceCase{"no_route", R"({"dns":{"rules":[]}})", R"({"dns":{"rules":[]}})"},
        InPlaceCase{"document_not_an_object", R"([{"route":{"rules":[{"domain_suffix":["a"],"outbound":"block"}]}}])",
                    R"([{"route":{"rules":[{"domain_suffix":["a"],"outbound":"block"}]}}])"}),
    CaseName<InPlaceCase>);

}  // namespace
}  // namespace morvane::host
