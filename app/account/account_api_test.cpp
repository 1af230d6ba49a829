/*
 * Runs profile updates and the data export against the testbed's backend, checking both the value
 * returned and the exact request the backend recorded. The fixture makes a new testbed for each
 * test, so request counts start afresh.
 */
#include "app/account/account_api.h"

#include <gtest/gtest.h>

#include "app/account/account_test_support.h"
#include "app/account/data_export_request.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

class ProfileAndExportTest : public testing::Test {
 protected:
  AccountTestbed testbed_;
};

TEST_F(ProfileAndExportTest, AProfileChangeSendsTheNamesAndAUserNameOnlyWhenGiven) {
  // An empty user name leaves the `username` key out of the request altogether, as the first
  // recorded body below shows.
  const User changed = waitForValue(
      testbed_.authApi()->updateProfile(QStringLiteral("Ada"), QStringLiteral("Lovelace"), QString()));
  EXPECT_EQ(changed.firstName, "Ada");
  EXPECT_EQ(changed.lastName, "Lovelace");
  EXPECT_EQ(changed.username, std::nullopt);

  const User named = waitForValue(
      testbed_.authApi()->updateProfile(QStringLiteral("Ada"), QStringLiteral("King"), QStringLiteral("countess")));
  EXPECT_EQ(named.username, "countess");
  EXPECT_EQ(named.email, kSeedEmail);

  // The requests come back in the order sent, so index 0 is the change without a user name and
  // index 1 the one with it.
  const auto sent = testbed_.backend().requestsTo("PATCH", "/users/me");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, R"({"firstName":"Ada","lastName":"Lovelace"})");
  EXPECT_EQ(sent[1].body, R"({"firstName":"Ada","lastName":"King","username":"countess"})");
}

TEST_F(ProfileAndExportTest, AProfileAnswerThatIsNoUserIsAnUnexpectedError) {
  // Neither an empty array nor an object with just an id can be read as a user. A 200 status does
  // not save them: both end as UnknownFailure.
  for (const Json& body : {Json::array(), Json{{"id", "u-1"}}}) {
    testbed_.backend().addFault(answerOnce("PATCH", "/users/me", 200, body));
    const auto outcome =
        waitForOutcome(testbed_.authApi()->updateProfile(QStringLiteral("A"), QStringLiteral("B"), QString()));
    EXPECT_EQ(outcome.failure(), UnknownFailure()) << body.dump();
  }
}

TEST_F(ProfileAndExportTest, TheExportHoldsTheAccountAndItsConnectionsProtocols) {
  // The connection is made first so that the export has exactly one to list.
  waitForValue(testbed_.client()->post(QStringLiteral("/connections/connect"), Json::object()));
  const Json exported = waitForValue(requestDataExport(*testbed_.client()));
  EXPECT_EQ(exported["user"]["email"], kSeedEmail.toStdString());
  ASSERT_EQ(exported["connections"].size(), 1u);
  EXPECT_EQ(exported["connections"][0]["protocol"], "vless_reality");
  EXPECT_EQ(exported["sessions"].size(), 1u);

  const auto sent = testbed_.backend().requestsTo("POST", "/users/me/export-data");
  ASSERT_EQ(sent.size(), 1u);
  // The export is requested by a POST with no body at all, not with an empty JSON object.
  EXPECT_EQ(sent[0].body, "");
}

}  // namespace
}  // namespace morvane
