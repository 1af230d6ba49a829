/*
 * Checks how the agent status and the chat thread are read from JSON, and how message senders are
 * told apart. Tables of bodies run through parameterised tests: one kind lists bodies that must
 * yield given values or defaults, the other bodies that must throw ModelFormatError. Together they
 * draw the line between input that is tolerated and input that fails the whole answer.
 */
#include <gtest/gtest.h>

#include "app/auth/json_fields.h"
#include "app/support/agent_status.h"
#include "app/support/chat_thread.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// A JSON body and the online value it must give.
struct StatusCase {
  const char* body;
  bool online;
};

class AgentStatusJsonTest : public testing::TestWithParam<StatusCase> {};

TEST_P(AgentStatusJsonTest, ReadsOnlineWithItsDefaults) {
  // The body is added to the failure message, because a parameterised test's name shows just an
  // index.
  EXPECT_EQ(AgentStatus::fromJson(Json::parse(GetParam().body)).online, GetParam().online) << GetParam().body;
}

// Absent, null and non-object bodies all count as offline. The fractional queueDepth of 2.5 must
// pass, being a number.
INSTANTIATE_TEST_SUITE_P(Bodies, AgentStatusJsonTest,
                         testing::Values(StatusCase{R"({"online": true, "queueDepth": 2})", true},
                                         StatusCase{R"({"online": false})", false}, StatusCase{R"({})", false},
                                         StatusCase{R"({"online": null, "queueDepth": null})", false},
                                         StatusCase{R"({"online": true, "queueDepth": 2.5})", true},
                                         StatusCase{R"("not an object")", false}, StatusCase{R"([true])", false},
                                         StatusCase{R"(null)", false}));

class AgentStatusWrongTypeTest : public testing::TestWithParam<const char*> {};

TEST_P(AgentStatusWrongTypeTest, APresentKeyOfTheWrongTypeFailsTheAnswer) {
  EXPECT_THROW(AgentStatus::fromJson(Json::parse(GetParam())), ModelFormatError) << GetParam();
}

// Contrast with the null case above: null stands for absent, while a text or a number in place of
// a boolean is an error, and so is a text in place of a number.
INSTANTIATE_TEST_SUITE_P(Bodies, AgentStatusWrongTypeTest,
                         testing::Values(R"({"online": "yes"})", R"({"online": 1})",
                                         R"({"online": true, "queueDepth": "3"})"));

// A full answer with small irregularities that must pass: a numeric id, a createdAt that is no
// date, and a message with just a sender, whose body becomes empty.
TEST(ChatThreadJsonTest, ReadsTheConversationItsMessagesAndThePlaceInTheQueue) {
  const ChatThread thread = ChatThread::fromJson(Json::parse(R"({
      "conversation": {"id": "c1", "status": "queued"},
      "messages": [
        {"id": "m1", "senderType": "user", "body": "Hello", "createdAt": "2026-12-17T03:00:00Z"},
        {"id": 2, "senderType": "agent", "body": "Hi!", "createdAt": "yesterday"},
        {"senderType": "bot"}
      ],
      "queuePosition": 3})"));
  EXPECT_EQ(thread.status, "queued");
  EXPECT_EQ(thread.queuePosition, 3);
  EXPECT_EQ(thread.messages, (std::vector<ChatMessage>{{"user", "Hello"}, {"agent", "Hi!"}, {"bot", ""}}));
}

// Elements that are not objects, the empty array included, are dropped without an error and the
// order of the rest is kept. The last object has no sender and so becomes a system message.
TEST(ChatThreadJsonTest, AMessagesListMixingObjectsAndOtherValuesKeepsTheObjects) {
  const ChatThread thread = ChatThread::fromJson(
      Json::parse(R"({"messages": [1, {"senderType": "user", "body": "a"}, "text", null, [], {"body": "b"}, true]})"));
  EXPECT_EQ(thread.messages, (std::vector<ChatMessage>{{"user", "a"}, {"system", "b"}}));
}

// A JSON body with the status and queue position it must give; the message list is expected to be
// empty in each case.
struct ThreadCase {
  const char* body;
  QString status;
  int queuePosition;
};

class ChatThreadDefaultsTest : public testing::TestWithParam<ThreadCase> {};

TEST_P(ChatThreadDefaultsTest, AbsentNullOrUnusableMembersTakeTheirDefaults) {
  const ChatThread thread = ChatThread::fromJson(Json::parse(GetParam().body));
  EXPECT_EQ(thread.status, GetParam().status) << GetParam().body;
  EXPECT_EQ(thread.queuePosition, GetParam().queuePosition) << GetParam().body;
  EXPECT_TRUE(thread.messages.empty());
}

// An unusable conversation falls back to "bot", yet a status of another type is turned into text,
// so 7 becomes "7". Positions are cut toward zero, 2.9 to 2 and -1.5 to -1, and 1e12 is held at
// the largest int, 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ChatThreadDefaultsTest,
    testing::Values(ThreadCase{R"({})", "bot", 0}, ThreadCase{R"("plain text")", "bot", 0},
                    ThreadCase{R"({"conversation": null, "messages": null, "queuePosition": null})", "bot", 0},
                    ThreadCase{R"({"conversation": "open"})", "bot", 0},
                    ThreadCase{R"({"conversation": {"status": null}})", "bot", 0},
                    ThreadCase{R"({"conversation": {}})", "bot", 0},
                    ThreadCase{R"({"conversation": {"status": 7}})", "7", 0},
                    ThreadCase{R"({"conversation": {"status": true}})", "true", 0},
                    ThreadCase{R"({"queuePosition": 2.9})", "bot", 2},
                    ThreadCase{R"({"queuePosition": -1.5})", "bot", -1},
                    ThreadCase{R"({"queuePosition": 1e12})", "bot", 2147483647}));

class ChatThreadWrongTypeTest : public testing::TestWithParam<const char*> {};

TEST_P(ChatThreadWrongTypeTest, APresentKeyOfTheWrongTypeFailsTheAnswer) {
  EXPECT_THROW(ChatThread::fromJson(Json::parse(GetParam())), ModelFormatError) << GetParam();
}

// A queue position given as text or boolean fails, and so does a messages value that is no array.
// The last body shows that an error inside one message fails the whole thread: its createdAt is a
// number, not a text.
INSTANTIATE_TEST_SUITE_P(Bodies, ChatThreadWrongTypeTest,
                         testing::Values(R"({"messages": {"senderType": "user"}})", R"({"messages": "none"})",
                                         R"({"queuePosition": "3"})", R"({"queuePosition": true})",
                                         R"({"messages": [{"createdAt": 5}]})"));

// Numbers and arrays become their JSON notation, so 4.5 reads "4.5" and the array keeps its
// brackets and quotes. Null leaves the defaults, "system" and an empty body.
TEST(ChatMessageJsonTest, SenderAndBodyOfAnyTypeAreTakenAsTexts) {
  EXPECT_EQ(ChatMessage::fromJson(Json::parse(R"({"senderType": 3, "body": 4.5})")), (ChatMessage{"3", "4.5"}));
  EXPECT_EQ(ChatMessage::fromJson(Json::parse(R"({"senderType": null, "body": null})")), (ChatMessage{"system", ""}));
  EXPECT_EQ(ChatMessage::fromJson(Json::parse(R"({"body": ["a"]})")), (ChatMessage{"system", R"(["a"])"}));
}

// Pins the exact, case-sensitive match: "User" and "Bot" are neither the user nor automated, and
// so would be shown as support's.
TEST(ChatMessageKindTest, OnlyUserIsTheUsersAndOnlyBotAndSystemAreAutomated) {
  EXPECT_TRUE(isFromUser({"user", ""}));
  EXPECT_FALSE(isFromUser({"User", ""}));
  EXPECT_FALSE(isFromUser({"agent", ""}));
  EXPECT_TRUE(isBotOrSystem({"bot", ""}));
  EXPECT_TRUE(isBotOrSystem({"system", ""}));
  EXPECT_FALSE(isBotOrSystem({"agent", ""}));
  EXPECT_FALSE(isBotOrSystem({"Bot", ""}));
}

}  // namespace
}  // namespace morvane
