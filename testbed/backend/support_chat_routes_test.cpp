/*
 * Drives the support chat over HTTP against a real backend process and checks what accounts get to
 * see. Requests under /chat travel as a client would send them, carrying an access token from
 * mintTokens(), while the support side is played through the backend's control calls such as
 * addChatReply() and setChatQueue(). Those calls default to the first seeded account, so the
 * second one serves to show that conversations stay apart.
 */
#include <gtest/gtest.h>

#include "testbed/backend/signed_test_client.h"
#include "testbed/backend/testbed_backend.h"

namespace morvane::testbed {
namespace {

using Json = nlohmann::json;

class SupportChatRoutesTest : public testing::Test {
 protected:
  // A status other than 200 is recorded and parsing goes on; with no answer the result is a JSON
  // null, on which a later at() throws and ends the test. EXPECT is used because ASSERT needs a
  // function returning void.
  Json getJson(const std::string& path, const std::string& token) {
    const auto answer = client_.send("GET", path, {}, token);
    EXPECT_TRUE(answer);
    if (!answer) return nullptr;
    EXPECT_EQ(answer->status, 200) << path;
    return Json::parse(answer->body);
  }

  TestbedBackend backend_{TestbedBackend::Options{{{TestbedBackend::kEmail, TestbedBackend::kPassword},
                                                   {"grace@example.com", "Compiler-Pioneer-1952"}}}};
  // Built from backend_, so it must stay declared after it.
  SignedClient client_{backend_};
};

TEST_F(SupportChatRoutesTest, AgentsAreOfflineUntilATestSaysOtherwise) {
  const std::string token = backend_.mintTokens().accessToken;
  EXPECT_EQ(getJson("/chat/agent-status", token), (Json{{"online", false}, {"queueDepth", 0}}));
  backend_.setChatAgents(true, 4);
  EXPECT_EQ(getJson("/chat/agent-status", token), (Json{{"online", true}, {"queueDepth", 4}}));
  EXPECT_EQ(client_.send("GET", "/chat/agent-status")->status, 401);
}

TEST_F(SupportChatRoutesTest, EachAccountHasItsOwnConversation) {
  const std::string ada = backend_.mintTokens().accessToken;
  const std::string grace = backend_.mintTokens("grace@example.com").accessToken;
  const Json empty = getJson("/chat/thread", ada);
  EXPECT_EQ(empty.at("conversation").at("status"), "bot");
  EXPECT_EQ(empty.at("messages"), Json::array());
  EXPECT_EQ(empty.at("queuePosition"), 0);

  // Ada's message comes first, then the reply, so the thread must list "user" before "agent".
  EXPECT_EQ(client_.send("POST", "/chat/message", R"({"body":"Hello","channel":"app"})", ada)->status, 201);
  backend_.addChatReply("Hi Ada, how can I help?");
  backend_.setChatQueue("queued", 3);

  const Json thread = getJson("/chat/thread", ada);
  ASSERT_EQ(thread.at("messages").size(), 2u);
  EXPECT_EQ(thread.at("messages")[0].at("senderType"), "user");
  EXPECT_EQ(thread.at("messages")[0].at("body"), "Hello");
  EXPECT_EQ(thread.at("messages")[1].at("senderType"), "agent");
  EXPECT_EQ(thread.at("messages")[1].at("body"), "Hi Ada, how can I help?");
  EXPECT_TRUE(thread.at("messages")[1].at("createdAt").is_string());
  EXPECT_EQ(thread.at("conversation").at("status"), "queued");
  EXPECT_EQ(thread.at("queuePosition"), 3);

  const Json other = getJson("/chat/thread", grace);
  EXPECT_EQ(other.at("messages"), Json::array());
  EXPECT_EQ(other.at("conversation").at("status"), "bot");
}

TEST_F(SupportChatRoutesTest, AMessageNeedsATextBodyAndAChannel) {
  const std::string token = backend_.mintTokens().accessToken;
  // In turn: both members missing, an empty body, a number as body, no channel, and text that is
  // not JSON.
  for (const std::string body : {R"({})", R"({"body":"","channel":"app"})", R"({"body":5,"channel":"app"})",
                                 R"({"body":"Hi"})", "not json"}) {
    EXPECT_EQ(client_.send("POST", "/chat/message", body, token)->status, 422) << body;
  }
  EXPECT_EQ(client_.send("POST", "/chat/message", R"({"body":"Hi","channel":"app"})")->status, 401);
  // Refused messages must leave no trace in the conversation.
  EXPECT_EQ(getJson("/chat/thread", token).at("messages"), Json::array());
}

}  // namespace
}  // namespace morvane::testbed
