/*
 * Drives the fault rules directly, without a server: matching and use counts, answers, waits and
 * the JSON form. The waiting tests run apply() in a thread of its own and release it from the
 * test's thread, and they pass whichever thread gets ahead.
 */
#include "testbed/backend/faults.h"

#include <gtest/gtest.h>

#include <thread>

namespace morvane::testbed {
namespace {

TEST(Faults, FirstMatchingRuleAppliesForItsTimes) {
  Faults faults;
  faults.add(FaultRule::fromJson(
      nlohmann::ordered_json::parse(R"({"method":"GET","path":"/users/me","status":401,"body":{"n":1},"times":1})")));
  // Without method and times it matches any method without limit, but as the second rule it is
  // reached only after the first is used up.
  faults.add(FaultRule::fromJson(nlohmann::ordered_json::parse(R"({"path":"/users/me","status":500})")));

  // A request that matches nothing must not use up the first rule's single time.
  EXPECT_FALSE(faults.apply("GET", "/other"));
  const auto first = faults.apply("GET", "/users/me");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 401);
  EXPECT_EQ(first->body, R"({"n":1})");
  EXPECT_EQ(first->contentType, "application/json");
  for (int i = 0; i < 2; ++i) {
    const auto later = faults.apply("GET", "/users/me");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->status, 500);
    EXPECT_TRUE(later->body.empty());
  }
  faults.clear();
  EXPECT_FALSE(faults.apply("GET", "/users/me"));
}

TEST(Faults, MalformedBodiesAreNotJson) {
  Faults faults;
  faults.add(FaultRule::fromJson(nlohmann::ordered_json::parse(R"({"path":"/x","malformed":true})")));
  const auto answer = faults.apply("POST", "/x");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  // With exceptions turned off, parse() reports broken text as a discarded value.
  EXPECT_TRUE(nlohmann::json::parse(answer->body, nullptr, false).is_discarded());
}

TEST(Faults, ARuleWithoutAnswerOnlyWaits) {
  Faults faults;
  faults.add(FaultRule::fromJson(nlohmann::ordered_json::parse(R"({"path":"/x","delayMs":1})")));
  EXPECT_FALSE(faults.apply("GET", "/x"));
}

TEST(Faults, AHeldRequestGoesOnOnceTheCountIsReached) {
  // Held for good unless the count releases it.
  Faults faults(std::chrono::hours(24));
  faults.noteAnswered(401);  // before the rule: not counted
  faults.add(FaultRule::fromJson(
      nlohmann::ordered_json::parse(R"({"path":"/auth/refresh","holdUntil":{"status":401,"count":3}})")));
  std::thread held([&] { EXPECT_FALSE(faults.apply("POST", "/auth/refresh")); });
  // With the early 401 the total is 4, and 4 - 1 reaches the count of 3. If the thread starts only
  // after these calls, its wait finds the condition met and doesn't sleep.
  for (int i = 0; i < 3; ++i) faults.noteAnswered(401);
  held.join();
}

TEST(Faults, StoppingEndsEveryWait) {
  Faults faults(std::chrono::hours(24));
  faults.add(FaultRule::fromJson(nlohmann::ordered_json::parse(R"({"path":"/held","holdUntil":{"status":401,"count":1}})")));
  faults.add(FaultRule::fromJson(nlohmann::ordered_json::parse(R"({"path":"/slow","delayMs":86400000,"status":500})")));
  std::thread held([&] { EXPECT_FALSE(faults.apply("GET", "/held")); });
  // Unlike the hold, this rule has a status, so ending its 24-hour delay early still gives the
  // 500.
  std::thread slow([&] { EXPECT_EQ(faults.apply("GET", "/slow")->status, 500); });
  // May run before either thread waits; the flag it leaves set ends such a late wait too.
  faults.stop();
  held.join();
  slow.join();
}

TEST(Faults, JsonFormRoundTrips) {
  FaultRule rule;
  rule.method = "POST";
  rule.path = "/auth/refresh";
  rule.delay = std::chrono::milliseconds(20);
  rule.holdUntilStatus = 401;
  rule.holdUntilCount = 5;
  rule.status = 200;
  rule.body = nlohmann::ordered_json{{"accessToken", "t"}};
  rule.times = 2;
  const FaultRule copy = FaultRule::fromJson(rule.toJson());
  // Compared as JSON, since FaultRule has no equality operator.
  EXPECT_EQ(copy.toJson(), rule.toJson());
  EXPECT_THROW(FaultRule::fromJson(nlohmann::ordered_json::parse(R"({"status":500})")), std::invalid_argument);
}

}  // namespace
}  // namespace morvane::testbed
