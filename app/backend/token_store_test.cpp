/*
 * Runs TokenStore over a storage in memory, which the tests also read and fill directly to check
 * key names and leftovers. waitForValue rethrows what a task threw, while waitForOutcome keeps it
 * for inspection. The tests cover reading back, the meaning of an empty token, the extent of a
 * clear, generations and failures.
 */
#include "app/backend/token_store.h"

#include <gtest/gtest.h>

#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/wait_for_outcome.h"

namespace morvane {
namespace {

class TokenStoreTest : public testing::Test {
 protected:
  TokenStoreTest() {
    auto storage = std::make_unique<MemorySecureStorage>();
    // The store takes ownership of the storage, so this plain pointer is fetched before the move
    // and stays valid as long as `store_` lives.
    storage_ = storage.get();
    store_ = std::make_unique<TokenStore>(std::move(storage));
  }

  MemorySecureStorage* storage_;
  std::unique_ptr<TokenStore> store_;
};

TEST_F(TokenStoreTest, SavedTokensReadBackAsWritten) {
  // An entry that was never written reads as none, without an error.
  EXPECT_EQ(waitForValue(store_->readAccessToken()), std::nullopt);
  EXPECT_FALSE(waitForValue(store_->isLoggedIn()));
  ASSERT_TRUE(waitForOutcome(store_->saveTokens(QStringLiteral("access"), QStringLiteral("refresh"))).succeeded());
  EXPECT_EQ(waitForValue(store_->readAccessToken()), QStringLiteral("access"));
  EXPECT_EQ(waitForValue(store_->readRefreshToken()), QStringLiteral("refresh"));
  EXPECT_TRUE(waitForValue(store_->isLoggedIn()));
}

TEST_F(TokenStoreTest, AnEmptyAccessTokenIsNoSession) {
  // Written past the store: the entry exists but its text is empty, which must count the same as
  // no entry.
  storage_->entries().insert(QStringLiteral("access_token"), QString());
  EXPECT_FALSE(waitForValue(store_->isLoggedIn()));
}

TEST_F(TokenStoreTest, IdentityGoesUnderItsThreeKeys) {
  // The arguments come as email, role, id, three strings the compiler cannot tell apart, so
  // checking each key catches a swap.
  ASSERT_TRUE(waitForOutcome(store_->saveUserIdentity(QStringLiteral("ada@example.com"), QStringLiteral("admin"),
                                                      QStringLiteral("u-1")))
                  .succeeded());
  EXPECT_EQ(storage_->entries().value(QStringLiteral("user_email")), "ada@example.com");
  EXPECT_EQ(storage_->entries().value(QStringLiteral("user_role")), "admin");
  EXPECT_EQ(storage_->entries().value(QStringLiteral("user_id")), "u-1");
}

TEST_F(TokenStoreTest, ClearRemovesOnlyTheFiveEntries) {
  // An entry that is not the store's own, to show that clear removes by key and does not empty the
  // storage.
  storage_->entries().insert(QStringLiteral("other_setting"), QStringLiteral("keep"));
  waitForValue(store_->saveTokens(QStringLiteral("a"), QStringLiteral("r")));
  waitForValue(store_->saveUserIdentity(QStringLiteral("e"), QStringLiteral("user"), QStringLiteral("i")));
  ASSERT_TRUE(waitForOutcome(store_->clear()).succeeded());
  EXPECT_EQ(storage_->entries().keys(), QStringList{QStringLiteral("other_setting")});
  EXPECT_FALSE(waitForValue(store_->isLoggedIn()));
}

TEST_F(TokenStoreTest, ASaveIntoAnEarlierGenerationWritesNothing) {
  // The generation a refresh would note before its request. It is still current for the first
  // save, and the clear below makes it outdated.
  const TokenStore::Generation before = store_->generation();
  EXPECT_TRUE(waitForValue(store_->saveTokensIn(before, QStringLiteral("a1"), QStringLiteral("r1"))));
  EXPECT_EQ(waitForValue(store_->readAccessToken()), QStringLiteral("a1"));

  ASSERT_TRUE(waitForOutcome(store_->clear()).succeeded());
  EXPECT_NE(store_->generation(), before);
  // The refused save reports false and does not throw. The storage stays empty, so a late refresh
  // cannot bring the session back after a sign-out.
  EXPECT_FALSE(waitForValue(store_->saveTokensIn(before, QStringLiteral("a2"), QStringLiteral("r2"))));
  EXPECT_TRUE(storage_->entries().isEmpty());

  // A sign-in after the clear saves as always, and so does a refresh begun after it.
  waitForValue(store_->saveTokens(QStringLiteral("a3"), QStringLiteral("r3")));
  // The generation is asked for anew here, after the clear, so it matches and the save goes
  // through.
  EXPECT_TRUE(waitForValue(store_->saveTokensIn(store_->generation(), QStringLiteral("a4"), QStringLiteral("r4"))));
  EXPECT_EQ(waitForValue(store_->readRefreshToken()), QStringLiteral("r4"));
}

TEST_F(TokenStoreTest, StoreFailuresReachTheCaller) {
  storage_->setFailing(true);
  // Reads, writes and removals are each tried. isLoggedIn has to throw as well: answering false
  // would make a broken storage look like a signed-out user.
  for (const std::exception_ptr& error :
       {waitForOutcome(store_->readAccessToken()).error, waitForOutcome(store_->isLoggedIn()).error,
        waitForOutcome(store_->saveTokens(QStringLiteral("a"), QStringLiteral("r"))).error,
        waitForOutcome(store_->clear()).error}) {
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), SecureStorageError);
  }
}

}  // namespace
}  // namespace morvane
