/*
 * Runs the locations API against a test backend and checks what its calls return or throw. Each
 * test sets the body or fault that the backend answers with, waits for the call to finish, and
 * compares the locations or the mapped failure. Some also count the requests that arrived.
 */
#include "app/servers/locations_api.h"

#include <gtest/gtest.h>

#include "app/backend/testing/wait_for_outcome.h"
#include "app/servers/server_location_print.h"
#include "app/servers/servers_test_support.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

class LocationsApiTest : public testing::Test {
 protected:
  LocationsApi& api() { return *servers_.api(); }
  testbed::TestbedBackend& backend() { return servers_.backend(); }

  ServersBackend servers_;
};

// The ids are deliberately not in alphabetical order, so sorting them would show. The second entry
// alone carries its own host and port, which proves that they stay with their location.
TEST_F(LocationsApiTest, ListsEveryLocationInTheBackendsOrder) {
  Json second = locationJson("nl-1", "Netherlands", "Amsterdam");
  second["hostname"] = "nl1.example.net";
  second["port"] = 8443;
  backend().setLocations(Json::array({locationJson("de-1", "Germany"), second, locationJson("at-1", "Austria")}));

  const auto locations = waitForValue(api().fetchLocations());
  ASSERT_EQ(locations.size(), 3u);
  EXPECT_EQ(locations[0].id, "de-1");
  EXPECT_EQ(locations[1].id, "nl-1");
  EXPECT_EQ(locations[1].city, QStringLiteral("Amsterdam"));
  EXPECT_EQ(locations[1].hostname, QStringLiteral("nl1.example.net"));
  EXPECT_EQ(locations[1].port, 8443);
  EXPECT_EQ(locations[2].id, "at-1");
  EXPECT_EQ(backend().requestsTo("GET", "/locations").size(), 1u);
}

// The list must not be empty, or the loop would check nothing.
TEST_F(LocationsApiTest, TheDefaultListPointsAtTheBackendItself) {
  const auto locations = waitForValue(api().fetchLocations());
  ASSERT_FALSE(locations.empty());
  for (const auto& location : locations) {
    EXPECT_EQ(location.hostname, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(location.port, backend().port());
  }
}

TEST_F(LocationsApiTest, ANullBodyListsNothing) {
  backend().setLocations(nullptr);
  EXPECT_TRUE(waitForValue(api().fetchLocations()).empty());
}

// The bodies are a list wrapped in an object, a bare text, a list whose second item is no object,
// and a number given as text. The last two show that one bad item fails the whole call.
TEST_F(LocationsApiTest, ABodyThatIsNotAListOfLocationsFailsAsUnknown) {
  const Json bodies[] = {
      Json::object({{"locations", Json::array()}}),
      "de-1",
      Json::array({locationJson("de-1", "Germany"), Json::array()}),
      Json::array({{{"id", "de-1"}, {"name", "Frankfurt"}, {"country", "DE"}, {"maxConnections", "500"}}}),
  };
  for (const auto& body : bodies) {
    backend().setLocations(body);
    const auto outcome = waitForOutcome(api().fetchLocations());
    ASSERT_FALSE(outcome.succeeded()) << body.dump();
    EXPECT_EQ(thrownFailure(outcome), UnknownFailure()) << body.dump();
  }
}

// The one fault must reach both calls, and the backend's own message must survive the mapping.
TEST_F(LocationsApiTest, AFailedCallLeavesAsItsMappedFailure) {
  backend().addFault(locationsFault(503, Json{{"error", {{"message", "Maintenance."}}}}));
  const auto listed = waitForOutcome(api().fetchLocations());
  ASSERT_FALSE(listed.succeeded());
  EXPECT_EQ(thrownFailure(listed), ServerFailure(QStringLiteral("Maintenance.")));

  const auto best = waitForOutcome(api().fetchBestLocation());
  ASSERT_FALSE(best.succeeded());
  EXPECT_EQ(thrownFailure(best), ServerFailure(QStringLiteral("Maintenance.")));
}

// Sweden is listed first but would sort after Germany, so position decides; one request must be
// enough.
TEST_F(LocationsApiTest, TheBestLocationIsTheFirstListedOne) {
  backend().setLocations(Json::array({locationJson("se-1", "Sweden"), locationJson("de-1", "Germany")}));
  EXPECT_EQ(waitForValue(api().fetchBestLocation()).id, "se-1");
  EXPECT_EQ(backend().requestsTo("GET", "/locations").size(), 1u);
}

TEST_F(LocationsApiTest, AnEmptyListHasNoBestLocation) {
  // An empty array and a null body both parse to an empty list, so they must fail alike.
  for (const Json& body : {Json::array(), Json()}) {
    backend().setLocations(body);
    const auto outcome = waitForOutcome(api().fetchBestLocation());
    ASSERT_FALSE(outcome.succeeded()) << body.dump();
    const auto failure = thrownFailure(outcome);
    // Stops here when no failure came back, because the next lines dereference it.
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, UnknownFailure());
    EXPECT_EQ(failure->message(), "An unexpected error occurred.");
  }
}

}  // namespace
}  // namespace morvane
