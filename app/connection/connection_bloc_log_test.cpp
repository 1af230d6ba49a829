/*
 * Checks that the debug lines of a connect leave out the tunnel credentials, both when it succeeds
 * and when the answer is malformed. The secrets to search for come from the configuration the host
 * received or, if the connect never got that far, from the scripted answer.
 */
#include <gtest/gtest.h>

#include "app/connection/connection_bloc_test_support.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// The tunnel credentials as the host received them in the configuration.
std::vector<std::string> credentialsIn(const std::string& config) {
  // Reads with at(), which throws on a missing member, so a changed configuration layout fails the
  // test instead of yielding nothing to search for.
  const Json outbound = Json::parse(config).at("outbounds").at(0);
  const Json& reality = outbound.at("tls").at("reality");
  return {outbound.at("uuid").get<std::string>(), reality.at("public_key").get<std::string>(),
          reality.at("short_id").get<std::string>()};
}

void expectNoCredentials(const std::vector<std::string>& lines, const std::vector<std::string>& credentials) {
  // An empty log would pass the loop below without checking anything.
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    // rfind with position 0 matches only at the start, which makes this a prefix test.
    EXPECT_EQ(line.rfind("[ConnectionBloc] ", 0), 0u) << line;
    for (const std::string& credential : credentials) EXPECT_EQ(line.find(credential), std::string::npos) << line;
    for (const char* name : {"uuid", "publicKey", "shortId"}) EXPECT_EQ(line.find(name), std::string::npos) << line;
  }
}

TEST_F(ConnectionBlocTest, TheLogOfAFullConnectHoldsNoCredential) {
  const ActiveConnection connection = connectTo();
  const std::vector<std::string> credentials = credentialsIn(textArgument(hostCalls("connect").at(0), "config"));

  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_EQ(lines_[0], "[ConnectionBloc] calling POST /connections/connect (switch=false)");
  EXPECT_EQ(lines_[1].rfind("[ConnectionBloc] /connections/connect OK: {\"connectionId\":\"" +
                                connection.id.toStdString() + "\"",
                            0),
            0u)
      << lines_[1];
  // A harmless member must still be logged, so the answer is filtered and not dropped.
  EXPECT_NE(lines_[1].find("\"sni\":\"www.example.com\""), std::string::npos) << lines_[1];
  expectNoCredentials(lines_, credentials);
}

TEST_F(ConnectionBlocTest, TheLogOfAMalformedConnectAnswerHoldsNoCredential) {
  Json answer = connectAnswer();
  answer["serverPort"] = "443";
  backend_.addFault(connectAnswerFault(answer));

  addAndSettle(ConnectRequested{});

  EXPECT_EQ(stateName(), "VpnError(Connection failed. Please try again.)");
  ASSERT_EQ(lines_.size(), 3u);
  EXPECT_EQ(lines_[2],
            "[ConnectionBloc] unexpected error: connect answer: serverPort is not an integer\n"
            "thrown as morvane::TunnelConfigInputError");
  // No configuration reached the host here, so the values come from the answer itself.
  expectNoCredentials(lines_, {answer.at("uuid").get<std::string>(), answer.at("publicKey").get<std::string>(),
                               answer.at("shortId").get<std::string>()});
}

}  // namespace
}  // namespace morvane
