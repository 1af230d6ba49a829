#include "app/connection/tunnel_config_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/connection/ad_block_domains.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// The connect answer both fixtures were written for; flow is left out, so
// the default applies.
const char* const kConnectAnswer = R"({
  "connectionId": "c-7731",
  "serverAddress": "fra-2.vpn.example.net",
  "serverPort": 443,
  "uuid": "0b9f6d2e-4c1a-4e8b-a3f7-5d2c9e1b7a46",
  "sni": "www.example.org",
  "publicKey": "Zq3m8Xv1Lr5TnB0cYk7WdHs2Pj9GfUa4Ee6Ri_Ox-Nw",
  "shortId": "a1b2c3d4"
})";

Json answer() { return Json::parse(kConnectAnswer); }

Json answerWith(const std::string& key, Json value) {
  Json result = answer();
  result[key] = std::move(value);
  return result;
}

Json answerWithout(const std::string& key) {
  Json result = answer();
  result.erase(key);
  return result;
}

std::string readFixture(const std::string& name) {
  std::ifstream file(std::string(MORVANE_CONNECTION_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

Json proxyOutboundOf(const std::string& document) { return Json::parse(document)["outbounds"][0]; }

std::vector<std::string> memberNames(const Json& object) {
  std::vector<std::string> names;
  for (const auto& [name, value] : object.items()) names.push_back(name);
  return names;
}

TEST(TunnelConfigDocumentTest, WithoutAdBlockingIsTheFixtureByteForByte) {
  EXPECT_EQ(buildTunnelConfigJson(answer(), false), readFixture("tunnel_config_without_ad_blocking.json"));
}

TEST(TunnelConfigDocumentTest, WithAdBlockingIsTheFixtureByteForByte) {
  EXPECT_EQ(buildTunnelConfigJson(answer(), true), readFixture("tunnel_config_with_ad_blocking.json"));
}

TEST(TunnelConfigDocumentTest, SameInputsGiveTheSameTextWhateverTheAnswersMemberOrder) {
  const Json reordered = Json::parse(R"({"shortId": "a1b2c3d4", "sni": "www.example.org",
      "publicKey": "Zq3m8Xv1Lr5TnB0cYk7WdHs2Pj9GfUa4Ee6Ri_Ox-Nw", "uuid": "0b9f6d2e-4c1a-4e8b-a3f7-5d2c9e1b7a46",
      "serverPort": 443, "serverAddress": "fra-2.vpn.example.net"})");
  for (bool adBlocking : {false, true}) {
    const std::string first = buildTunnelConfigJson(answer(), adBlocking);
    EXPECT_EQ(buildTunnelConfigJson(answer(), adBlocking), first);
    EXPECT_EQ(buildTunnelConfigJson(reordered, adBlocking), first);
  }
}

TEST(TunnelConfigDocumentTest, AdBlockingAddsTheSuffixRuleAfterThePrivateAddressRule) {
  const Json without = Json::parse(buildTunnelConfigJson(answer(), false))["route"]["rules"];
  ASSERT_EQ(without.size(), 1u);
  EXPECT_EQ(without[0].dump(), R"({"ip_is_private":true,"outbound":"direct"})");

  const Json with = Json::parse(buildTunnelConfigJson(answer(), true))["route"]["rules"];
  ASSERT_EQ(with.size(), 2u);
  EXPECT_EQ(with[0], without[0]);
  EXPECT_EQ(memberNames(with[1]), (std::vector<std::string>{"domain_suffix", "outbound"}));
  EXPECT_EQ(with[1]["outbound"], "block");
  const Json& suffixes = with[1]["domain_suffix"];
  ASSERT_EQ(suffixes.size(), 195u);
  for (std::size_t i = 0; i < adBlockDomainSuffixes.size(); ++i) {
    EXPECT_EQ(suffixes[i], std::string(adBlockDomainSuffixes[i])) << i;
  }
}

TEST(TunnelConfigDocumentTest, PortsAreJsonIntegers) {
  const Json document = Json::parse(buildTunnelConfigJson(answerWith("serverPort", 8443), false));
  EXPECT_TRUE(document["inbounds"][0]["listen_port"].is_number_integer());
  EXPECT_EQ(document["inbounds"][0]["listen_port"], 10809);
  EXPECT_TRUE(document["outbounds"][0]["server_port"].is_number_integer());
  EXPECT_EQ(document["outbounds"][0]["server_port"], 8443);
}

struct FlowCase {
  const char* name;
  std::optional<Json> flow;  // none: the member is left out
  std::optional<std::string> written;  // none: the outbound has no flow
};

class FlowTest : public testing::TestWithParam<FlowCase> {};

TEST_P(FlowTest, FlowIsDefaultedCopiedOrRemoved) {
  const FlowCase& c = GetParam();
  const Json input = c.flow ? answerWith("flow", *c.flow) : answerWithout("flow");

  const Json outbound = proxyOutboundOf(buildTunnelConfigJson(input, false));

  if (c.written) {
    EXPECT_EQ(memberNames(outbound),
              (std::vector<std::string>{"type", "tag", "server", "server_port", "uuid", "flow", "tls"}));
    EXPECT_EQ(outbound["flow"], *c.written);
  } else {
    EXPECT_EQ(memberNames(outbound), (std::vector<std::string>{"type", "tag", "server", "server_port", "uuid", "tls"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flows, FlowTest,
    testing::Values(FlowCase{"Absent", std::nullopt, "xtls-rprx-vision"},
                    FlowCase{"Null", Json(nullptr), "xtls-rprx-vision"},
                    FlowCase{"Empty", Json(""), std::nullopt},
                    FlowCase{"Given", Json("xtls-rprx-vision-udp443"), "xtls-rprx-vision-udp443"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TunnelConfigDocumentTest, EmptyFlowKeepsTheRestOfTheDocumentUnchanged) {
  const std::string withFlow = buildTunnelConfigJson(answer(), true);
  const std::string withoutFlow = buildTunnelConfigJson(answerWith("flow", ""), true);

  std::string expected = withFlow;
  const std::string flowMember = R"(,"flow":"xtls-rprx-vision")";
  expected.erase(expected.find(flowMember), flowMember.size());
  EXPECT_EQ(withoutFlow, expected);
}

TEST(TunnelConfigDocumentTest, OtherEmptyTextsAreCopiedAsTheyAre) {
  Json input = answer();
  for (const char* key : {"serverAddress", "uuid", "sni", "publicKey", "shortId"}) input[key] = "";

  const Json outbound = proxyOutboundOf(buildTunnelConfigJson(input, false));

  EXPECT_EQ(outbound.dump(),
            R"({"type":"vless","tag":"proxy","server":"","server_port":443,"uuid":"","flow":"xtls-rprx-vision",)"
            R"("tls":{"enabled":true,"server_name":"","utls":{"enabled":true,"fingerprint":"chrome"},)"
            R"("reality":{"enabled":true,"public_key":"","short_id":""}}})");
}

TEST(TunnelConfigDocumentTest, TextsAreEscapedAsJsonRequires) {
  const std::string document =
      buildTunnelConfigJson(answerWith("sni", "a\"b\\c\nd\x01" "\xc3\xa9"), false);

  EXPECT_NE(document.find(R"("server_name":"a\"b\\c\nd\u0001)" "\xc3\xa9" R"(")"), std::string::npos)
      << document;
}

struct BadAnswerCase {
  const char* name;
  Json answer;
};

class BadAnswerTest : public testing::TestWithParam<BadAnswerCase> {};

TEST_P(BadAnswerTest, Fails) {
  for (bool adBlocking : {false, true}) {
    EXPECT_THROW(buildTunnelConfigJson(GetParam().answer, adBlocking), TunnelConfigInputError);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BadAnswerTest,
    testing::Values(BadAnswerCase{"NotAnObject", Json::array({answer()})},
                    BadAnswerCase{"Null", Json(nullptr)},
                    BadAnswerCase{"NoServerAddress", answerWithout("serverAddress")},
                    BadAnswerCase{"NoServerPort", answerWithout("serverPort")},
                    BadAnswerCase{"NoUuid", answerWithout("uuid")},
                    BadAnswerCase{"NoSni", answerWithout("sni")},
                    BadAnswerCase{"NoPublicKey", answerWithout("publicKey")},
                    BadAnswerCase{"NoShortId", answerWithout("shortId")},
                    BadAnswerCase{"ServerAddressNumber", answerWith("serverAddress", 10)},
                    BadAnswerCase{"ServerAddressNull", answerWith("serverAddress", nullptr)},
                    BadAnswerCase{"ServerPortText", answerWith("serverPort", "443")},
                    BadAnswerCase{"ServerPortFraction", answerWith("serverPort", Json::parse("443.5"))},
                    BadAnswerCase{"ServerPortWholeFloat", answerWith("serverPort", Json::parse("443.0"))},
                    BadAnswerCase{"ServerPortNull", answerWith("serverPort", nullptr)},
                    BadAnswerCase{"ServerPortBoolean", answerWith("serverPort", true)},
                    BadAnswerCase{"UuidList", answerWith("uuid", Json::array({"0b9f6d2e"}))},
                    BadAnswerCase{"SniBoolean", answerWith("sni", false)},
                    BadAnswerCase{"PublicKeyObject", answerWith("publicKey", Json::object())},
                    BadAnswerCase{"ShortIdNumber", answerWith("shortId", 12345678)},
                    BadAnswerCase{"FlowNumber", answerWith("flow", 1)},
                    BadAnswerCase{"FlowBoolean", answerWith("flow", false)},
                    BadAnswerCase{"TextNotUtf8", answerWith("uuid", "\xff\xfe")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TunnelConfigDocumentTest, IntegerPortInTheAnswersTextWorks) {
  const Json parsed = Json::parse(R"({"serverAddress":"203.0.113.7","serverPort":443,"uuid":"u","sni":"s",)"
                                  R"("publicKey":"p","shortId":"i"})");
  EXPECT_NE(buildTunnelConfigJson(parsed, false).find(R"("server":"203.0.113.7","server_port":443,)"),
            std::string::npos);
}

}  // namespace
}  // namespace morvane
