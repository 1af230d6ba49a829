/*
 * Covers reading a location from JSON and writing it back, then the equality, display name and
 * load of the plain type. Several reading tests start from the smallest object that can be read
 * and add or replace members, so a failure points to the member that was changed. One writing test
 * pins the exact text, and a round trip shows which fields are lost. Because location equality
 * compares only four fields, the others are checked one by one.
 */
#include "app/servers/server_location.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "app/servers/server_location_model.h"
#include "app/servers/server_location_print.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Holds just the three required texts; without any one of them the read throws.
Json minimalJson() { return {{"id", "de-1"}, {"name", "Frankfurt 1"}, {"country", "DE"}}; }

TEST(ServerLocationModelTest, AbsentOptionalMembersTakeTheirDefaults) {
  const auto location = ServerLocationModel::fromJson(minimalJson());
  EXPECT_EQ(location.id, "de-1");
  EXPECT_EQ(location.name, "Frankfurt 1");
  EXPECT_EQ(location.country, "DE");
  // The country code stands in for the absent name.
  EXPECT_EQ(location.countryName, "DE");
  EXPECT_EQ(location.city, std::nullopt);
  EXPECT_EQ(location.protocol, "vless_reality");
  EXPECT_EQ(location.finalScore, 80.0);
  EXPECT_EQ(location.currentConnections, 0);
  EXPECT_EQ(location.maxConnections, 500);
  EXPECT_FALSE(location.isFeatured);
  EXPECT_EQ(location.tags, std::nullopt);
  EXPECT_EQ(location.hostname, std::nullopt);
  EXPECT_EQ(location.port, 443);
}

TEST(ServerLocationModelTest, NullOptionalMembersTakeTheirDefaultsToo) {
  Json json = minimalJson();
  // These are all the members that fromJson treats as optional; id, name and country would throw
  // on null.
  for (const char* key : {"countryName", "city", "protocol", "finalScore", "currentConnections", "maxConnections",
                          "isFeatured", "tags", "hostname", "port"}) {
    json[key] = nullptr;
  }
  const auto location = ServerLocationModel::fromJson(json);
  EXPECT_EQ(location.countryName, "DE");
  EXPECT_EQ(location.protocol, "vless_reality");
  EXPECT_EQ(location.finalScore, 80.0);
  EXPECT_EQ(location.maxConnections, 500);
  EXPECT_EQ(location.port, 443);
  EXPECT_EQ(location.city, std::nullopt);
}

TEST(ServerLocationModelTest, ReadsEveryMember) {
  // Each optional member differs from its default, so one that is silently skipped shows up below.
  const Json json = {{"id", "jp-2"},
                     {"name", "Tokyo 2"},
                     {"country", "JP"},
                     {"countryName", "Japan"},
                     {"city", "Tokyo"},
                     {"protocol", "wireguard"},
                     {"finalScore", 91.5},
                     {"currentConnections", 120},
                     {"maxConnections", 400},
                     {"isFeatured", true},
                     {"tags", {"streaming", "p2p"}},
                     {"hostname", "jp2.example.net"},
                     {"port", 8443}};
  const auto location = ServerLocationModel::fromJson(json);
  EXPECT_EQ(location.countryName, "Japan");
  EXPECT_EQ(location.city, QStringLiteral("Tokyo"));
  EXPECT_EQ(location.protocol, "wireguard");
  EXPECT_EQ(location.finalScore, 91.5);
  EXPECT_EQ(location.currentConnections, 120);
  EXPECT_EQ(location.maxConnections, 400);
  EXPECT_TRUE(location.isFeatured);
  EXPECT_EQ(location.tags, (LocationTags{QStringLiteral("streaming"), QStringLiteral("p2p")}));
  EXPECT_EQ(location.hostname, QStringLiteral("jp2.example.net"));
  EXPECT_EQ(location.port, 8443);
}

TEST(ServerLocationModelTest, AnIntegerScoreIsReadAsARealNumber) {
  Json json = minimalJson();
  json["finalScore"] = 75;
  const auto location = ServerLocationModel::fromJson(json);
  EXPECT_EQ(location.finalScore, 75.0);
  // The score is held as a double, so it is written with a fraction although it came in as 75.
  EXPECT_EQ(location.toJson()["finalScore"].dump(), "75.0");
}

struct BadMember {
  const char* key;
  Json value;
};

TEST(ServerLocationModelTest, AMemberOfTheWrongTypeFailsTheRead) {
  // Null is refused for id and name because they are required. The number 1 does not pass as a
  // boolean, 443.0 is not an integer although it is whole, and 4294967296 fits in 64 bits but not
  // in a 32-bit port.
  const BadMember cases[] = {
      {"id", nullptr},
      {"id", 7},
      {"name", nullptr},
      {"country", Json::array()},
      {"countryName", 1},
      {"city", false},
      {"protocol", 3},
      {"finalScore", "75"},
      {"currentConnections", 1.5},
      {"maxConnections", "500"},
      {"isFeatured", "true"},
      {"isFeatured", 1},
      {"tags", "streaming"},
      {"hostname", 10},
      {"port", "443"},
      {"port", 443.0},
      {"port", 4294967296LL},
  };
  for (const auto& bad : cases) {
    Json json = minimalJson();
    // Replaces the member if the minimal object has it and adds it otherwise, so exactly one
    // member is wrong in each case.
    json[bad.key] = bad.value;
    EXPECT_THROW(ServerLocationModel::fromJson(json), LocationFormatError) << bad.key << " = " << bad.value.dump();
  }
  EXPECT_THROW(ServerLocationModel::fromJson(Json::array()), LocationFormatError);
  Json withoutId = minimalJson();
  // Erasing the member takes the absent path through the lookup, while the null cases above take
  // the present one; both must fail alike.
  withoutId.erase("id");
  EXPECT_THROW(ServerLocationModel::fromJson(withoutId), LocationFormatError);
}

TEST(ServerLocationModelTest, ATagThatIsNotATextFailsOnlyWhenItIsRead) {
  Json json = minimalJson();
  // The elements are plain values rather than key and value pairs, so the braces make a JSON
  // array.
  json["tags"] = {"streaming", 5};
  const auto location = ServerLocationModel::fromJson(json);
  // These two stop the test on failure, since the lines after them dereference the tags and index
  // into them.
  ASSERT_TRUE(location.tags);
  ASSERT_EQ(location.tags->size(), 2u);
  EXPECT_EQ(location.tags->at(0), "streaming");
  EXPECT_THROW(location.tags->at(1), LocationTagError);
  // Writing needs the text of each tag, so the bad one surfaces here too.
  EXPECT_THROW(location.toJson(), LocationTagError);
}

TEST(ServerLocationModelTest, WritesItsMembersInOrderWithNullForAbsentOnesAndNeitherHostnameNorPort) {
  ServerLocationModel location;
  location.id = QStringLiteral("fr-1");
  location.name = QStringLiteral("Paris 1");
  location.country = QStringLiteral("FR");
  location.countryName = QStringLiteral("France");
  location.hostname = QStringLiteral("fr1.example.net");
  location.port = 8443;
  // The dumped text pins the member order, the explicit nulls and the 80.0 form; the hostname and
  // port set above must not appear in it.
  EXPECT_EQ(location.toJson().dump(),
            R"({"id":"fr-1","name":"Paris 1","country":"FR","countryName":"France","city":null,)"
            R"("protocol":"vless_reality","finalScore":80.0,"currentConnections":0,"maxConnections":500,)"
            R"("isFeatured":false,"tags":null})");

  location.city = QStringLiteral("Paris");
  location.tags = LocationTags{QStringLiteral("fast")};
  const Json written = location.toJson();
  EXPECT_EQ(written["city"], "Paris");
  EXPECT_EQ(written["tags"], Json::array({"fast"}));
}

TEST(ServerLocationModelTest, ReadingItsJsonBackGivesNoHostnameAndPort443) {
  Json json = minimalJson();
  // The umlaut shows that UTF-8 text survives the conversions to QString and back.
  json["city"] = "München";
  json["hostname"] = "de1.example.net";
  json["port"] = 8443;
  const auto original = ServerLocationModel::fromJson(json);
  const auto reread = ServerLocationModel::fromJson(Json::parse(original.toJson().dump()));
  // Passes although the hostname and port differ, because equality ignores them; hence the
  // separate checks below.
  EXPECT_EQ(reread, original);
  EXPECT_EQ(reread.city, QStringLiteral("München"));
  EXPECT_EQ(reread.hostname, std::nullopt);
  EXPECT_EQ(reread.port, 443);
}

TEST(ServerLocationTest, EqualityAndHashCoverIdCountryProtocolAndScoreOnly) {
  const ServerLocation base{.id = QStringLiteral("us-1"),
                            .name = QStringLiteral("New York"),
                            .country = QStringLiteral("US"),
                            .countryName = QStringLiteral("United States")};
  // Changes every field that equality ignores and none of the four it compares.
  ServerLocation other = base;
  other.name = QStringLiteral("Elsewhere");
  other.countryName = QStringLiteral("USA");
  other.city = QStringLiteral("Boston");
  other.currentConnections = 300;
  other.maxConnections = 301;
  other.isFeatured = true;
  other.tags = LocationTags{QStringLiteral("x")};
  other.hostname = QStringLiteral("us1.example.net");
  other.port = 1;
  EXPECT_EQ(other, base);
  EXPECT_EQ(std::hash<ServerLocation>{}(other), std::hash<ServerLocation>{}(base));

  // One copy for each compared field, with only that field changed; the score moves from its
  // default of 80.0 to 80.5.
  auto withId = base;
  withId.id = QStringLiteral("us-2");
  auto withCountry = base;
  withCountry.country = QStringLiteral("CA");
  auto withProtocol = base;
  withProtocol.protocol = QStringLiteral("wireguard");
  auto withScore = base;
  withScore.finalScore = 80.5;
  for (const auto& changed : {withId, withCountry, withProtocol, withScore}) EXPECT_NE(changed, base);

  // The first two are equal and collapse into one element, and withId adds the second. This needs
  // both the hash and the equality to ignore the same fields.
  const std::unordered_set<ServerLocation> set{base, other, withId};
  EXPECT_EQ(set.size(), 2u);
}

TEST(ServerLocationTest, TheDisplayNameAddsTheCityWhenThereIsOne) {
  // The display name uses only the country name and the city, so the other fields can keep their
  // defaults.
  ServerLocation location{.countryName = QStringLiteral("Germany")};
  EXPECT_EQ(locationDisplayName(location), "Germany");
  location.city = QStringLiteral("Berlin");
  EXPECT_EQ(locationDisplayName(location), "Germany, Berlin");
}

struct LoadCase {
  std::int64_t current;
  std::int64_t max;
  double percent;
};

TEST(ServerLocationTest, TheLoadIsAPercentageClampedToItsRange) {
  // 125 of 500 is 25. 120 of 100 would be 120 and is cut to 100, while -10 of 100 is raised to 0.
  // Capacities of 0 and -5 give 0 without a division, even with 50 connections.
  const LoadCase cases[] = {{0, 500, 0.0}, {125, 500, 25.0}, {1, 3, 100.0 / 3.0}, {120, 100, 100.0},
                            {50, 0, 0.0},  {50, -5, 0.0},    {-10, 100, 0.0},     {100, 100, 100.0}};
  for (const auto& load : cases) {
    const ServerLocation location{.currentConnections = load.current, .maxConnections = load.max};
    EXPECT_DOUBLE_EQ(loadPercent(location), load.percent) << load.current << " of " << load.max;
  }
}

}  // namespace
}  // namespace morvane
