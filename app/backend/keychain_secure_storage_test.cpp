/*
 * Checks KeychainSecureStorage against a real credential store, first on its own and then
 * underneath a TokenStore. Each test works under a service name made from a fresh UUID and is
 * skipped when the session variable is not set. Entries are read back through the storage itself,
 * so the tests see what the store really holds.
 */
#include "app/backend/keychain_secure_storage.h"

#include <gtest/gtest.h>

#include <QUuid>

#include "app/backend/testing/wait_for_outcome.h"
#include "app/backend/token_store.h"

namespace morvane {
namespace {

// These talk to a real Secret Service: scripts/with-session provides one
// (a private D-Bus session with an unlocked keyring).
class KeychainTest : public testing::Test {
 protected:
  // A skip here also keeps the body of the test from running, so no job is started without a
  // store.
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("MORVANE_IN_SESSION")) {
      GTEST_SKIP() << "needs a Secret Service: run under scripts/with-session";
    }
  }

  // A service name of this test's own, so runs never meet.
  const QString service_ = QStringLiteral("morvane-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
};

TEST_F(KeychainTest, WritesReadsAndRemovesEntries) {
  KeychainSecureStorage storage(service_);
  EXPECT_EQ(waitForValue(storage.read(QStringLiteral("missing"))), std::nullopt);

  // The "ü" takes two bytes in UTF-8, so reading it back shows that text outside ASCII survives.
  ASSERT_TRUE(waitForOutcome(storage.write(QStringLiteral("k"), QStringLiteral("välue 1"))).succeeded());
  EXPECT_EQ(waitForValue(storage.read(QStringLiteral("k"))), QStringLiteral("välue 1"));
  // Writing to a key that exists replaces its value.
  ASSERT_TRUE(waitForOutcome(storage.write(QStringLiteral("k"), QStringLiteral("value 2"))).succeeded());
  EXPECT_EQ(waitForValue(storage.read(QStringLiteral("k"))), QStringLiteral("value 2"));

  ASSERT_TRUE(waitForOutcome(storage.remove(QStringLiteral("k"))).succeeded());
  EXPECT_EQ(waitForValue(storage.read(QStringLiteral("k"))), std::nullopt);
  // The entry is gone already; a second removal still succeeds.
  EXPECT_TRUE(waitForOutcome(storage.remove(QStringLiteral("k"))).succeeded());
}

// Sets up two neighbours that clear() must not touch: a key with a token's name under another
// service, and an unrelated key under the same service. Clearing too widely in either direction
// loses one of them.
TEST_F(KeychainTest, TokenStoreClearLeavesOtherEntriesAlone) {
  const QString otherService = service_ + QStringLiteral("-other");
  KeychainSecureStorage neighbour(otherService);
  KeychainSecureStorage sameService(service_);
  waitForValue(neighbour.write(QStringLiteral("access_token"), QStringLiteral("someone else's")));
  waitForValue(sameService.write(QStringLiteral("unrelated"), QStringLiteral("keep")));

  TokenStore store(std::make_unique<KeychainSecureStorage>(service_));
  ASSERT_TRUE(waitForOutcome(store.saveTokens(QStringLiteral("access"), QStringLiteral("refresh"))).succeeded());
  ASSERT_TRUE(waitForOutcome(store.saveUserIdentity(QStringLiteral("ada@example.com"), QStringLiteral("user"),
                                                     QStringLiteral("u-1")))
                  .succeeded());
  EXPECT_TRUE(waitForValue(store.isLoggedIn()));
  EXPECT_EQ(waitForValue(store.readRefreshToken()), QStringLiteral("refresh"));

  ASSERT_TRUE(waitForOutcome(store.clear()).succeeded());
  EXPECT_FALSE(waitForValue(store.isLoggedIn()));
  EXPECT_EQ(waitForValue(store.readRefreshToken()), std::nullopt);
  // Read through a separate storage object, which shows that the entries themselves are gone and
  // not just hidden by TokenStore.
  for (const char* key : {"user_id", "user_email", "user_role"}) {
    EXPECT_EQ(waitForValue(sameService.read(QString::fromLatin1(key))), std::nullopt) << key;
  }
  EXPECT_EQ(waitForValue(sameService.read(QStringLiteral("unrelated"))), QStringLiteral("keep"));
  EXPECT_EQ(waitForValue(neighbour.read(QStringLiteral("access_token"))), QStringLiteral("someone else's"));

  // These two outlive clear() by design, so the test removes them to leave nothing behind in the
  // keyring.
  waitForValue(neighbour.remove(QStringLiteral("access_token")));
  waitForValue(sameService.remove(QStringLiteral("unrelated")));
}

}  // namespace
}  // namespace morvane
