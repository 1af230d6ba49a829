/*
 * Checks how the connection answers are read: which fields are copied, which are fixed or
 * defaulted, and which input throws. The failure tests start from a valid body and spoil one
 * member at a time, so that an exception can be traced to that member.
 */
#include "app/connection/connection_answers.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// A complete answer that each test may change, as it gets a fresh value. `uuid` is an extra member
// that readConnectAnswer does not read and must tolerate.
Json connectAnswer() {
  return Json{{"connectionId", "c-1"}, {"nodeId", "de-fra-1"}, {"nodeName", "Frankfurt 1"},
              {"nodeCountry", "DE"},   {"protocol", "vless_reality"}, {"uuid", "u"}};
}

TEST(ReadConnectAnswer, TheNodeTakesTheAnswersFieldsAndFixedRest) {
  const ConnectAnswer answer = readConnectAnswer(connectAnswer());
  EXPECT_EQ(answer.connectionId, "c-1");
  EXPECT_EQ(answer.nodeName, "Frankfurt 1");
  EXPECT_EQ(answer.protocol, "vless_reality");
  const ServerLocation& node = answer.node;
  EXPECT_EQ(node.id, "de-fra-1");
  EXPECT_EQ(node.name, "Frankfurt 1");
  EXPECT_EQ(node.country, "DE");
  EXPECT_EQ(node.countryName, "DE");
  EXPECT_EQ(node.city, std::nullopt);
  EXPECT_EQ(node.protocol, "vless_reality");
  EXPECT_EQ(node.finalScore, 80.0);
  EXPECT_EQ(node.currentConnections, 0);
  EXPECT_EQ(node.maxConnections, 500);
  EXPECT_FALSE(node.isFeatured);
  EXPECT_EQ(node.tags, std::nullopt);
  EXPECT_EQ(node.hostname, std::nullopt);
  EXPECT_EQ(node.port, 443);
}

TEST(ReadConnectAnswer, EachRequiredMemberMustBeAText) {
  for (const char* key : {"connectionId", "nodeId", "nodeName", "nodeCountry", "protocol"}) {
    // Two separate copies, so the absent member and the member of the wrong type are tested
    // independently.
    Json missing = connectAnswer();
    missing.erase(key);
    EXPECT_THROW(readConnectAnswer(missing), ConnectionAnswerError) << key;
    Json number = connectAnswer();
    number[key] = 7;
    EXPECT_THROW(readConnectAnswer(number), ConnectionAnswerError) << key;
  }
  EXPECT_THROW(readConnectAnswer(Json::array()), ConnectionAnswerError);
}

TEST(RestoredConnection, ReadsTheBackendsDescription) {
  const ActiveConnection restored = restoredConnection(Json{
      {"id", "c-9"},
      {"status", "connected"},
      {"nodeId", "nl-ams-1"},
      {"node", {{"name", "Amsterdam 1"}, {"country", "NL"}, {"countryName", "Netherlands"}}},
      {"protocol", "wireguard"},
      {"startedAt", "2024-05-01T10:20:30Z"},
  });
  EXPECT_EQ(restored.id, "c-9");
  EXPECT_EQ(restored.status, "connected");
  EXPECT_EQ(restored.protocol, "wireguard");
  EXPECT_EQ(restored.node.id, "nl-ams-1");
  EXPECT_EQ(restored.node.name, "Amsterdam 1");
  EXPECT_EQ(restored.node.country, "NL");
  EXPECT_EQ(restored.node.countryName, "Netherlands");
  EXPECT_EQ(restored.node.protocol, "wireguard");
  ASSERT_TRUE(restored.startedAt);
  EXPECT_EQ(*restored.startedAt, QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC));
  // Comparing two QDateTime values compares the moments they name, so the line above would also
  // accept the same moment in local time. The time spec therefore needs its own check.
  EXPECT_EQ(restored.startedAt->timeSpec(), Qt::UTC);
}

TEST(RestoredConnection, MissingPartsTakeTheirDefaults) {
  // The body says "connecting", yet the restored connection must say "connected": the status is
  // not taken from the answer.
  const ActiveConnection restored = restoredConnection(Json{{"id", "c-9"}, {"status", "connecting"}});
  EXPECT_EQ(restored.status, "connected");
  EXPECT_EQ(restored.protocol, "vless_reality");
  EXPECT_EQ(restored.node.id, "");
  EXPECT_EQ(restored.node.name, "VPN Server");
  EXPECT_EQ(restored.node.country, "US");
  EXPECT_EQ(restored.node.countryName, "United States");
  EXPECT_EQ(restored.startedAt, std::nullopt);
}

TEST(RestoredConnection, AMalformedMemberIsAnError) {
  const Json base = {{"id", "c-9"}, {"status", "connected"}};
  // `Json()` is null, which counts as missing, so it is an error only for the required `id`. The
  // other rows hold a wrong type, directly or inside `node`, except "yesterday", which is a text
  // but no date-time.
  const std::vector<std::pair<const char*, Json>> rows = {
      {"id", Json()},         {"id", 5},           {"nodeId", 5},      {"protocol", true},
      {"node", "Amsterdam"},  {"startedAt", 5},    {"startedAt", "yesterday"},
      {"node", {{"name", 1}}}, {"node", {{"country", 1}}}, {"node", {{"countryName", 1}}},
  };
  for (const auto& [key, value] : rows) {
    // Starting from a new copy of `base` keeps the bad member of one row out of the next.
    Json body = base;
    body[key] = value;
    EXPECT_THROW(restoredConnection(body), ConnectionAnswerError) << key << " " << value.dump();
  }
}

// The absent member and the null must give the same result, while a number must throw instead of
// being turned into text.
TEST(OptionalText, AbsentAndNullAreNoneOtherTypesFail) {
  const Json body = {{"text", "a"}, {"null", nullptr}, {"number", 1}};
  EXPECT_EQ(optionalAnswerText(body, "text"), QStringLiteral("a"));
  EXPECT_EQ(optionalAnswerText(body, "null"), std::nullopt);
  EXPECT_EQ(optionalAnswerText(body, "absent"), std::nullopt);
  EXPECT_THROW(optionalAnswerText(body, "number"), ConnectionAnswerError);
}

}  // namespace
}  // namespace morvane
