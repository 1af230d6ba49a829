/*
 * Checks how Session::fromJson picks between members, fills in defaults and rejects bad input. The
 * cases start from a minimal valid object and vary a few members, so a failure points at those,
 * and each prints its JSON when it fails.
 */
#include "app/account/session.h"

#include <gtest/gtest.h>

#include "app/auth/json_fields.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Starts with the two required members and lets `members` overwrite or extend them: passing
// `createdAt` replaces the valid stamp, while an empty object leaves the minimum.
Json sessionWith(Json members) {
  Json json = {{"id", "s-1"}, {"createdAt", "2026-01-02T03:04:05Z"}};
  for (const auto& [key, value] : members.items()) json[key] = value;
  return json;
}

TEST(SessionTest, WithoutADeviceNameTheUserAgentNamesTheSession) {
  struct Case {
    Json members;
    const char* name;
  };
  // Null counts as absent for both names, and an Edge agent that also mentions Chrome must still
  // be labelled Edge.
  const std::vector<Case> cases = {
      {{{"deviceName", "Work laptop"}, {"userAgent", "okhttp/4"}}, "Work laptop"},
      {{{"userAgent", "Mozilla/5.0 (Windows NT 10.0) Chrome/120.0 Safari/537.36 Edg/120.0"}}, "Edge browser"},
      {{{"userAgent", "Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0 Safari/537.36"}}, "Chrome browser"},
      {{{"userAgent", ""}}, "Unknown device"},
      {Json::object(), "Unknown device"},
      {{{"deviceName", nullptr}, {"userAgent", nullptr}}, "Unknown device"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Session::fromJson(sessionWith(c.members)).deviceName, c.name) << c.members.dump();
  }
}

TEST(SessionTest, CurrentIsReadFromIsCurrentElseCurrent) {
  struct Case {
    Json members;
    bool current;
  };
  // `isCurrent` wins even when it is false; only its absence or a null lets `current` decide.
  const std::vector<Case> cases = {
      {Json::object(), false},
      {{{"current", true}}, true},
      {{{"isCurrent", true}}, true},
      {{{"isCurrent", false}, {"current", true}}, false},
      {{{"isCurrent", nullptr}, {"current", true}}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Session::fromJson(sessionWith(c.members)).isCurrent, c.current) << c.members.dump();
  }
}

TEST(SessionTest, TheTimeStampIsKeptAndTheCheckedMembersAreDropped) {
  const Session session = Session::fromJson(
      sessionWith({{"platform", "linux"}, {"lastUsedAt", "2026-01-02T04:00:00+01:00"}, {"ipAddress", "1.2.3.4"}}));
  EXPECT_EQ(session.createdAt, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
  // Equality with a session read from the required members alone shows that the extra ones change
  // no field.
  EXPECT_EQ(session, Session::fromJson(sessionWith(Json::object())));
}

TEST(SessionTest, AMemberOfTheWrongTypeOrABadTimeStampFailsTheRead) {
  // The first two items each lack one required member. In the last, the null `lastActiveAt` passes
  // the check on to `lastUsedAt`, whose number is refused.
  const std::vector<Json> items = {
      Json{{"createdAt", "2026-01-02T03:04:05Z"}},
      Json{{"id", "s"}},
      sessionWith({{"createdAt", "not a date"}}),
      sessionWith({{"deviceName", 5}}),
      sessionWith({{"userAgent", 5}}),
      sessionWith({{"current", "true"}}),
      sessionWith({{"platform", 1}}),
      sessionWith({{"lastActiveAt", "later"}}),
      sessionWith({{"lastActiveAt", nullptr}, {"lastUsedAt", 12}}),
  };
  for (const Json& item : items) EXPECT_THROW(Session::fromJson(item), ModelFormatError) << item.dump();
}

}  // namespace
}  // namespace morvane
