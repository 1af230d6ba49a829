/*
 * Covers the JSON form of User and its equality. Two sample accounts feed the tests: one with
 * every member set, one with just the required three. Tests change a copy of a sample by a member
 * or so, which ties a failure to that member. As equality leaves out the names and the creation
 * time, tests that care about those compare them separately.
 */
#include "app/auth/user.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "app/auth/json_fields.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Role, verification and status all differ from the struct's defaults, so a member that fromJson
// forgot to read would show. The time has milliseconds for the same reason: losing them would fail
// the comparison.
Json fullUser() {
  return Json::parse(R"({
    "id": "u-1", "email": "ada@example.com", "username": "ada", "firstName": "Ada", "lastName": "Lovelace",
    "role": "admin", "emailVerified": true, "status": "suspended", "createdAt": "2024-03-05T10:20:30.456Z",
    "lastLoginAt": "2024-03-06T08:00:00Z"})");
}

Json minimalUser() {
  return Json::parse(R"({"id": "u-2", "email": "b@example.com", "createdAt": "2024-01-01T00:00:00Z"})");
}

TEST(User, ReadsEveryField) {
  const User user = User::fromJson(fullUser());
  EXPECT_EQ(user.id, "u-1");
  EXPECT_EQ(user.email, "ada@example.com");
  EXPECT_EQ(user.username, QStringLiteral("ada"));
  EXPECT_EQ(user.firstName, QStringLiteral("Ada"));
  EXPECT_EQ(user.lastName, QStringLiteral("Lovelace"));
  EXPECT_EQ(user.role, "admin");
  EXPECT_TRUE(user.emailVerified);
  EXPECT_EQ(user.status, "suspended");
  EXPECT_EQ(user.createdAt, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 456), Qt::UTC));
}

// A member may be left out or sent as null, and both must read alike; hence the same expectations
// run over two versions of the minimal user.
TEST(User, AbsentOrNullOptionalMembersTakeTheirDefaults) {
  Json withNulls = minimalUser();
  for (const char* key : {"username", "firstName", "lastName", "role", "emailVerified", "status", "lastLoginAt"}) {
    withNulls[key] = nullptr;
  }
  for (const Json& json : {minimalUser(), withNulls}) {
    const User user = User::fromJson(json);
    EXPECT_EQ(user.username, std::nullopt);
    EXPECT_EQ(user.firstName, std::nullopt);
    EXPECT_EQ(user.lastName, std::nullopt);
    EXPECT_EQ(user.role, "user");
    EXPECT_FALSE(user.emailVerified);
    EXPECT_EQ(user.status, "active");
  }
}

// Only the type of this member matters: a text that is no date passes, while the number in the
// refusal table below does not.
TEST(User, AnUnreadableLastLoginTextIsDroppedLikeAnyOther) {
  Json json = minimalUser();
  json["lastLoginAt"] = "not a date";
  EXPECT_NO_THROW(User::fromJson(json));
}

// Each case starts from the full, valid user and spoils one member, so the exception can have no
// other cause.
TEST(User, RefusesMissingRequiredMembersAndWrongTypes) {
  struct Case {
    const char* key;
    Json value;  // null: the member is removed
  };
  // Nothing is converted: the text "true" is no boolean and a number is no time stamp. Optional
  // members are in the list as well, since being optional excuses absence but not a wrong type.
  const std::vector<Case> cases = {
      {"id", nullptr},           {"id", 7},
      {"email", nullptr},        {"email", false},
      {"createdAt", nullptr},    {"createdAt", 1709634030},
      {"createdAt", "yesterday"}, {"username", 1},
      {"firstName", Json::array()}, {"lastName", Json::object()},
      {"role", 2},               {"emailVerified", "true"},
      {"status", true},          {"lastLoginAt", 1709634030},
  };
  for (const Case& c : cases) {
    Json json = fullUser();
    if (c.value.is_null()) {
      json.erase(c.key);
    } else {
      json[c.key] = c.value;
    }
    EXPECT_THROW(User::fromJson(json), ModelFormatError) << c.key << " = " << c.value.dump();
  }
  // The value as a whole must be an object; an array or a bare text is refused before any member
  // is looked up.
  EXPECT_THROW(User::fromJson(Json::array()), ModelFormatError);
  EXPECT_THROW(User::fromJson(Json("user")), ModelFormatError);
}

// The whole text is compared, so order, spacing and number of members are all fixed. `lastLoginAt`
// is in the input but must not come out.
TEST(User, WritesTheNineMembersInOrder) {
  const Json written = User::fromJson(fullUser()).toJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "email", "username", "firstName", "lastName", "role",
                                            "emailVerified", "status", "createdAt"}));
  EXPECT_EQ(written.dump(),
            R"({"id":"u-1","email":"ada@example.com","username":"ada","firstName":"Ada","lastName":"Lovelace",)"
            R"("role":"admin","emailVerified":true,"status":"suspended","createdAt":"2024-03-05T10:20:30.456Z"})");

  // Absent texts are written as null instead of being left out, the defaults are written like
  // received values, and the time gains its ".000".
  const Json minimal = User::fromJson(minimalUser()).toJson();
  EXPECT_EQ(minimal.dump(),
            R"({"id":"u-2","email":"b@example.com","username":null,"firstName":null,"lastName":null,)"
            R"("role":"user","emailVerified":false,"status":"active","createdAt":"2024-01-01T00:00:00.000Z"})");
}

// The equality check alone would pass with the names or the creation time lost, so these are
// compared one by one.
TEST(User, ReadsBackWhatItWrites) {
  const User user = User::fromJson(fullUser());
  const User again = User::fromJson(user.toJson());
  EXPECT_EQ(again, user);
  EXPECT_EQ(again.username, user.username);
  EXPECT_EQ(again.firstName, user.firstName);
  EXPECT_EQ(again.lastName, user.lastName);
  EXPECT_EQ(again.createdAt, user.createdAt);
}

// Both sides of the rule are tested: changing all the ignored members at once keeps users equal,
// and changing any one compared member makes them differ.
TEST(User, ComparesByIdEmailRoleStatusAndVerification) {
  const User base = User::fromJson(fullUser());
  User renamed = base;
  renamed.username = QStringLiteral("countess");
  renamed.firstName = std::nullopt;
  renamed.lastName = QStringLiteral("King");
  renamed.createdAt = base.createdAt.addDays(-1);
  EXPECT_EQ(renamed, base);
  // Equal users must have equal hashes, or unordered containers would hold both.
  EXPECT_EQ(renamed.hash(), base.hash());

  // Works on a copy of `base`, so that each user in the list differs from it in one member only.
  const auto changed = [&](auto change) {
    User other = base;
    change(other);
    return other;
  };
  const std::vector<User> different = {
      changed([](User& u) { u.id = QStringLiteral("u-9"); }),
      changed([](User& u) { u.email = QStringLiteral("x@example.com"); }),
      changed([](User& u) { u.role = QStringLiteral("user"); }),
      changed([](User& u) { u.status = QStringLiteral("active"); }),
      changed([](User& u) { u.emailVerified = false; }),
  };
  for (const User& other : different) EXPECT_NE(other, base) << other.toJson().dump();

  // Uses hash and equality together, as a container does: the renamed user counts as a duplicate
  // and one entry remains.
  const std::unordered_set<User> set = {base, renamed};
  EXPECT_EQ(set.size(), 1u);
}

}  // namespace
}  // namespace morvane
