/*
 * Checks the choice of the proxy outbound, the reading of its endpoint and the replacement of its
 * address. Each function has a table of named cases, a parameterized test that makes one
 * comparison, and CaseName to label the cases. Together the tables fix two rules: the first
 * outbound of a proxy type is the one used, even if it is incomplete, and text that does not parse
 * strictly yields no endpoint and is returned unchanged by the replacement.
 */
#include "host/vpn_plugin/config_rewrite/proxy_outbound.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "host/vpn_plugin/config_rewrite/test_case_name.h"

namespace morvane::host {

// Lets a failed comparison show an endpoint as vpn.example.net:443. It stands outside the unnamed
// namespace because GoogleTest finds it by argument-dependent lookup in the namespace of
// ServerEndpoint, which does not look into an unnamed one.
void PrintTo(const ServerEndpoint& endpoint, std::ostream* out) {
  *out << endpoint.server << ":" << endpoint.port;
}

namespace {

struct TypeCase {
  std::string name;
  std::string type;
  // Whether the type must be accepted as one that leads to a server.
  bool proxy;
};

class IsProxyOutboundTypeTest : public testing::TestWithParam<TypeCase> {};

TEST_P(IsProxyOutboundTypeTest, AcceptsOnlyTheExactNames) {
  EXPECT_EQ(IsProxyOutboundType(GetParam().type), GetParam().proxy);
}

// Beside the eight accepted names stand near misses: other letter case, blanks at either end, one
// letter too few, another last digit. The case with an embedded NUL gives its length, 6, so that
// the NUL becomes part of the string; a comparison that stopped at the NUL would wrongly accept
// it.
INSTANTIATE_TEST_SUITE_P(
    Types, IsProxyOutboundTypeTest,
    testing::Values(TypeCase{"vless", "vless", true}, TypeCase{"vmess", "vmess", true},
                    TypeCase{"trojan", "trojan", true}, TypeCase{"shadowsocks", "shadowsocks", true},
                    TypeCase{"hysteria", "hysteria", true}, TypeCase{"hysteria2", "hysteria2", true},
                    TypeCase{"tuic", "tuic", true}, TypeCase{"wireguard", "wireguard", true},
                    TypeCase{"direct", "direct", false}, TypeCase{"block", "block", false},
                    TypeCase{"dns", "dns", false}, TypeCase{"upper_case", "VLESS", false},
                    TypeCase{"mixed_case", "Trojan", false}, TypeCase{"leading_blank", " vless", false},
                    TypeCase{"trailing_blank", "vless ", false}, TypeCase{"prefix", "vles", false},
                    TypeCase{"longer", "hysteria3", false}, TypeCase{"empty", "", false},
                    TypeCase{"embedded_nul", std::string("vless\0", 6), false}),
    CaseName<TypeCase>);

struct FindCase {
  std::string name;
  std::string document;
  // Position in "outbounds" counted from 0, or -1 when no proxy outbound is to be found.
  std::ptrdiff_t index;
};

class FindProxyOutboundTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindProxyOutboundTest, GivesTheFirstProxyOutbound) {
  // The plain parse throws on invalid text, so the documents in this table have to be valid JSON;
  // bad text is covered by the endpoint cases.
  EXPECT_EQ(FindProxyOutbound(nlohmann::json::parse(GetParam().document)), GetParam().index);
}

// The first five cases reach -1 in different ways, from a document that is an array to a list
// without a proxy type. In the last two, three unsuitable elements come first and the answer is 3:
// skipped elements still count, since callers use the index on the original array.
INSTANTIATE_TEST_SUITE_P(
    Documents, FindProxyOutboundTest,
    testing::Values(
        FindCase{"not_an_object", R"([{"type":"vless"}])", -1},
        FindCase{"no_outbounds", R"({"inbounds":[]})", -1},
        FindCase{"outbounds_not_an_array", R"({"outbounds":{"type":"vless"}})", -1},
        FindCase{"empty_outbounds", R"({"outbounds":[]})", -1},
        FindCase{"no_proxy_type", R"({"outbounds":[{"type":"direct"},{"type":"block"}]})", -1},
        FindCase{"first_element", R"({"outbounds":[{"type":"vless"},{"type":"direct"}]})", 0},
        FindCase{"trojan_before_vless",
                 R"({"outbounds":[{"type":"direct"},{"type":"trojan"},{"type":"vless"}]})", 1},
        FindCase{"skips_non_objects", R"({"outbounds":["vless",["vless"],null,{"type":"tuic"}]})", 3},
        FindCase{"skips_non_string_types",
                 R"({"outbounds":[{"type":1},{"type":["vless"]},{"tag":"vless"},{"type":"vmess"}]})", 3}),
    CaseName<FindCase>);

struct EndpointCase {
  std::string name;
  std::string config;
  // None when the configuration must be refused as a whole; a server without a usable port is not
  // reported in part.
  std::optional<ServerEndpoint> endpoint;
};

class ExtractServerEndpointTest : public testing::TestWithParam<EndpointCase> {};

TEST_P(ExtractServerEndpointTest, ReadsServerAndPortOfTheProxyOutbound) {
  EXPECT_EQ(ExtractServerEndpoint(GetParam().config), GetParam().endpoint);
}

// Pastes the port into the document as raw JSON, so a case can supply a number, a quoted string,
// true or null. The text ends with the closing brace, which lets the trailing cases append to it.
std::string WithVlessPort(const std::string& port) {
  return R"({"outbounds":[{"type":"vless","server":"vpn.example.net","server_port":)" + port + "}]}";
}

INSTANTIATE_TEST_SUITE_P(
    Configs, ExtractServerEndpointTest,
    testing::Values(
        EndpointCase{"integer_port", WithVlessPort("443"), ServerEndpoint{"vpn.example.net", 443}},
        EndpointCase{"lowest_port", WithVlessPort("1"), ServerEndpoint{"vpn.example.net", 1}},
        EndpointCase{"highest_port", WithVlessPort("65535"), ServerEndpoint{"vpn.example.net", 65535}},
        EndpointCase{"port_zero", WithVlessPort("0"), std::nullopt},
        EndpointCase{"port_65536", WithVlessPort("65536"), std::nullopt},
        EndpointCase{"port_70000", WithVlessPort("70000"), std::nullopt},
        // 2^32 + 443: read as a 32-bit number it would come out as 443.
        EndpointCase{"port_wrapping_to_443", WithVlessPort("4294967739"), std::nullopt},
        EndpointCase{"negative_port", WithVlessPort("-443"), std::nullopt},
        EndpointCase{"fractional_port", WithVlessPort("443.0"), std::nullopt},
        EndpointCase{"exponent_port", WithVlessPort("4.43e2"), std::nullopt},
        EndpointCase{"text_port", WithVlessPort(R"("443")"), std::nullopt},
        EndpointCase{"bool_port", WithVlessPort("true"), std::nullopt},
        EndpointCase{"null_port", WithVlessPort("null"), std::nullopt},
        EndpointCase{"no_port", R"({"outbounds":[{"type":"vless","server":"vpn.example.net"}]})",
                     std::nullopt},
        EndpointCase{"no_server", R"({"outbounds":[{"type":"vless","server_port":443}]})", std::nullopt},
        EndpointCase{"number_server", R"({"outbounds":[{"type":"vless","server":1,"server_port":443}]})",
                     std::nullopt},
        EndpointCase{"empty_server", R"({"outbounds":[{"type":"vless","server":"","server_port":443}]})",
                     ServerEndpoint{"", 443}},
        EndpointCase{"trojan_before_vless",
                     R"({"outbounds":[{"type":"direct","server":"direct.example","server_port":1},)"
                     R"({"type":"trojan","server":"trojan.example","server_port":8443},)"
                     R"({"type":"vless","server":"vless.example","server_port":443}]})",
                     ServerEndpoint{"trojan.example", 8443}},
        // The first proxy outbound is the one used even when it is unusable.
        EndpointCase{"first_proxy_without_port",
                     R"({"outbounds":[{"type":"trojan","server":"trojan.example"},)"
                     R"({"type":"vless","server":"vless.example","server_port":443}]})",
                     std::nullopt},
        EndpointCase{"no_proxy_outbound",
                     R"({"outbounds":[{"type":"direct","server":"a.example","server_port":443}]})",
                     std::nullopt},
        EndpointCase{"not_json", "outbounds: vless", std::nullopt},
        EndpointCase{"trailing_comment", WithVlessPort("443") + "// main server", std::nullopt},
        EndpointCase{"trailing_value", WithVlessPort("443") + "{}", std::nullopt},
        EndpointCase{"trailing_nul", WithVlessPort("443") + std::string("\0", 1), std::nullopt},
        EndpointCase{"invalid_utf8_server",
                     "{\"outbounds\":[{\"type\":\"vless\",\"server\":\"vpn\xFF\",\"server_port\":443}]}",
                     std::nullopt},
        EndpointCase{"non_ascii_server",
                     R"({"outbounds":[{"type":"vless","server":"bücher.example","server_port":443}]})",
                     ServerEndpoint{"bücher.example", 443}}),
    CaseName<EndpointCase>);

struct ReplaceCase {
  std::string name;
  std::string config;
  // The complete output text, compared byte for byte, so spacing and member order count as well.
  std::string expected;
};

class ReplaceServerAddressTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceServerAddressTest, PutsTheAddressInThePlaceOfTheServerName) {
  // The address is the same for all cases, so the expected texts differ only by what their
  // documents hold.
  EXPECT_EQ(ReplaceServerAddress(GetParam().config, "203.0.113.7"), GetParam().expected);
}

// Where a proxy outbound exists, the output is compact with members in alphabetical order: the
// whole-document case goes in as route, outbounds, log and comes out as log, outbounds, route.
// Where none exists, or the text does not parse because of a trailing comma or a byte order mark,
// the input must return with its own spacing. In the Trojan case the later VLESS outbound keeps
// its server, which shows that one outbound alone is changed.
INSTANTIATE_TEST_SUITE_P(
    Configs, ReplaceServerAddressTest,
    testing::Values(
        ReplaceCase{"vless_outbound",
                    R"({"outbounds":[{"type":"vless","tag":"proxy","server":"vpn.example.net","server_port":443}]})",
                    R"({"outbounds":[{"server":"203.0.113.7","server_port":443,"tag":"proxy","type":"vless"}]})"},
        ReplaceCase{"trojan_before_vless",
                    R"({"outbounds":[{"type":"direct"},{"type":"trojan","server":"t.example","server_port":8443},)"
                    R"({"type":"vless","server":"v.example","server_port":443}]})",
                    R"({"outbounds":[{"type":"direct"},{"server":"203.0.113.7","server_port":8443,"type":"trojan"},)"
                    R"({"server":"v.example","server_port":443,"type":"vless"}]})"},
        // No port check here: the endpoint was already read by then.
        ReplaceCase{"adds_a_missing_server", R"({"outbounds":[{"type":"tuic"}]})",
                    R"({"outbounds":[{"server":"203.0.113.7","type":"tuic"}]})"},
        ReplaceCase{"whole_document_in_output_form",
                    "{ \"route\" : {\"final\":\"proxy\"},\n \"outbounds\": [ {\"type\":\"vless\", \"server\":\"x\"} ],"
                    " \"log\": {\"level\":\"debug\"} }",
                    R"({"log":{"level":"debug"},"outbounds":[{"server":"203.0.113.7","type":"vless"}],)"
                    R"("route":{"final":"proxy"}})"},
        ReplaceCase{"no_proxy_outbound_unchanged", R"({ "outbounds": [ {"type":"direct"} ] })",
                    R"({ "outbounds": [ {"type":"direct"} ] })"},
        ReplaceCase{"not_json_unchanged", R"({"outbounds":[{"type":"vless"}],})",
                    R"({"outbounds":[{"type":"vless"}],})"},
        ReplaceCase{"byte_order_mark_unchanged", "\xEF\xBB\xBF{\"outbounds\":[{\"type\":\"vless\"}]}",
                    "\xEF\xBB\xBF{\"outbounds\":[{\"type\":\"vless\"}]}"}),
    CaseName<ReplaceCase>);

}  // namespace
}  // namespace morvane::host
