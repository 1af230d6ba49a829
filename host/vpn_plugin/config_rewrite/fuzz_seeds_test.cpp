// The rewrite's fuzzer starts from these seeds: real documents, each of
// which takes the rewrite down a path of its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/vpn_plugin/config_rewrite/proxy_outbound.h"
#include "host/vpn_plugin/config_rewrite/strict_json.h"
#include "host/vpn_plugin/config_rewrite/tunnel_config.h"
#include "toolkit/testing/fuzz_seed.h"

namespace morvane::host {
namespace {

using nlohmann::json;

// A result that does not parse becomes a JSON null, on which the member lookups in BlockedSuffixes
// throw, so the test fails instead of counting zero.
json Rewritten(const std::string& text) {
  return ParseStrictJson(BuildTunnelConfig(text, TunSettings{}, {"/usr/bin/app"}, "eth0")).value_or(json());
}

// Counts the suffixes of the first DNS rule that answers NXDOMAIN. A rule without "rcode" reads as
// empty text and is passed over; 0 is also the answer when no such rule exists.
std::size_t BlockedSuffixes(const json& core) {
  for (const json& rule : core["dns"]["rules"]) {
    if (rule.value("rcode", "") == "NXDOMAIN") return rule["domain_suffix"].size();
  }
  return 0;
}

// Both seeds name the same server, so the number of blocked suffixes is what tells them apart
// after the rewrite: 0 for the plain one, 195 for the other.
TEST(RewriteFuzzSeedsTest, TheAppsDocumentWithAndWithoutAdBlocking) {
  const std::string plain = toolkit::fuzzSeed("app_document.json");
  const std::string adBlocking = toolkit::fuzzSeed("app_document_ad_blocking.json");
  for (const std::string* text : {&plain, &adBlocking}) {
    ASSERT_TRUE(ParseStrictJson(*text).has_value());
    const std::optional<ServerEndpoint> endpoint = ExtractServerEndpoint(*text);
    ASSERT_TRUE(endpoint.has_value());
    EXPECT_EQ(endpoint->server, "ams-3.vpn.example.net");
    EXPECT_EQ(endpoint->port, 443);
  }
  EXPECT_EQ(BlockedSuffixes(Rewritten(plain)), 0u);
  EXPECT_EQ(BlockedSuffixes(Rewritten(adBlocking)), 195u);
}

TEST(RewriteFuzzSeedsTest, ATrojanOutboundAheadOfTheVlessOne) {
  const std::string text = toolkit::fuzzSeed("app_document_trojan.json");
  const std::optional<json> document = ParseStrictJson(text);
  ASSERT_TRUE(document.has_value());
  // Index 1 is the second outbound: the one before it is no proxy, and the search ends here
  // without looking at later ones.
  EXPECT_EQ(FindProxyOutbound(*document), 1);
  const std::optional<ServerEndpoint> endpoint = ExtractServerEndpoint(text);
  ASSERT_TRUE(endpoint.has_value());
  EXPECT_EQ(endpoint->server, "fra-1.vpn.example.net");
  EXPECT_EQ(endpoint->port, 8443);
}

TEST(RewriteFuzzSeedsTest, TheCoresDocumentWithASplitList) {
  const std::optional<json> document = ParseStrictJson(toolkit::fuzzSeed("core_document_split_list.json"));
  ASSERT_TRUE(document.has_value());
  const json& rules = (*document)["route"]["rules"];
  // Must stop the test when it fails, since reading rules[2] of a shorter constant array is
  // undefined.
  ASSERT_GE(rules.size(), 3u);
  EXPECT_EQ(rules[2]["process_path"].size(), 3u);
  EXPECT_EQ((*document)["route"]["default_mark"], 19798);
}

}  // namespace
}  // namespace morvane::host
