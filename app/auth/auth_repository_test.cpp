/*
 * Checks the repository by what a sign-in, sign-out or session restore leaves behind: the entries
 * of the in-memory secure store, the cached user in the preferences and the requests the testbed
 * backend recorded. Tests put a session in place, script a failure through a FaultRule, the
 * storage's failure fields or breakPreferenceSaves(), and then run a repository call to its end.
 * expectSignedOut() states the end that sign-outs and failed sign-ins share.
 */
#include "app/auth/auth_repository.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "app/auth/auth_test_fixture.h"
#include "app/backend/testing/wait_for_outcome.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using testbed::FaultRule;
using testbed::TestbedBackend;

const QString kUnexpected = QStringLiteral("An unexpected error occurred.");

// The tokens are fixed and well placed, so when such an answer is refused the cause lies in the
// user passed in.
Json signInAnswerWithUser(Json user) {
  Json answer;
  answer["accessToken"] = "a.b.c";
  answer["refreshToken"] = "r-1";
  answer["user"] = std::move(user);
  return answer;
}

class AuthRepositoryTest : public AuthBackendTest {
 protected:
  ApiResult<LoginResult> signIn() {
    const QString email = QString::fromLatin1(TestbedBackend::kEmail);
    return toolkit::waitFor(repository_->login(email, QString::fromLatin1(TestbedBackend::kPassword)));
  }
  ApiResult<> signOut() { return toolkit::waitFor(repository_->logout()); }

  void answerSignInWith(const Json& answer) {
    FaultRule fault;
    fault.method = "POST";
    fault.path = "/auth/login";
    fault.status = 200;
    fault.body = answer;
    // Answers a single sign-in, so a loop has to call this again for each row.
    fault.times = 1;
    backend_.addFault(fault);
  }

  void expectSignedOut() {
    // On failure this prints the names of the entries left behind, not their values.
    EXPECT_TRUE(storage_->entries.isEmpty()) << storage_->entries.keys().join(u',').toStdString();
    EXPECT_EQ(cachedUser(), std::nullopt);
  }
};

// Gives none for a success, so comparing with an expected message also fails when the sign-in
// wrongly succeeds.
std::optional<QString> messageOf(const ApiResult<LoginResult>& result) {
  return result.fold([](const AppFailure& failure) { return std::optional(failure.message()); },
                     [](const LoginResult&) { return std::optional<QString>(); });
}

TEST_F(AuthRepositoryTest, SignInStoresTokensIdentityAndTheCachedUser) {
  const auto result = signIn();
  ASSERT_TRUE(result.isSuccess()) << messageOf(result)->toStdString();
  // fold needs a value from both branches. The empty result is not reached, because the assertion
  // above ends the test on a failure.
  const LoginResult login = result.fold([](const AppFailure&) { return LoginResult{}; },
                                        [](const LoginResult& value) { return value; });
  EXPECT_EQ(storage_->entries.value(QStringLiteral("access_token")), login.tokens.accessToken);
  EXPECT_EQ(storage_->entries.value(QStringLiteral("refresh_token")), login.tokens.refreshToken);
  EXPECT_EQ(storage_->entries.value(QStringLiteral("user_id")), login.user.id);
  EXPECT_EQ(storage_->entries.value(QStringLiteral("user_email")), TestbedBackend::kEmail);
  EXPECT_EQ(storage_->entries.value(QStringLiteral("user_role")), "user");
  EXPECT_EQ(cachedUser(), QString::fromStdString(login.user.toJson().dump()));
}

TEST_F(AuthRepositoryTest, AMalformedUserInTheAnswerFailsAndStoresNothing) {
  // The first user lacks createdAt. The second has it, but its lastLoginAt is a number. The next
  // test accepts the same three fields without lastLoginAt, so the number alone is what makes the
  // second one fail.
  Json noCreatedAt = {{"id", "u-1"}, {"email", "ada@example.com"}};
  Json numericLastLogin = {{"id", "u-1"}, {"email", "ada@example.com"}, {"createdAt", "2024-03-05T10:20:30Z"},
                           {"lastLoginAt", 1709712000}};
  for (const Json& user : {noCreatedAt, numericLastLogin}) {
    answerSignInWith(signInAnswerWithUser(user));
    EXPECT_EQ(messageOf(signIn()), kUnexpected) << user.dump();
    expectSignedOut();
  }
}

TEST_F(AuthRepositoryTest, AbsentRoleAndStatusReadAsUserAndActive) {
  answerSignInWith(
      signInAnswerWithUser({{"id", "u-1"}, {"email", "ada@example.com"}, {"createdAt", "2024-03-05T10:20:30Z"}}));
  const auto result = signIn();
  ASSERT_TRUE(result.isSuccess());
  result.fold([](const AppFailure&) {},
              [](const LoginResult& login) {
                EXPECT_EQ(login.user.role, "user");
                EXPECT_EQ(login.user.status, "active");
              });
  EXPECT_EQ(storage_->entries.value(QStringLiteral("user_role")), "user");
}

TEST_F(AuthRepositoryTest, ASignInWhoseStoringFailsHalfWayLeavesNoSession) {
  // The tokens are saved before the identity, so both are already in the store when writing
  // user_email throws. The empty store at the end shows that they were removed again.
  storage_->failingWrites = {QStringLiteral("user_email")};
  EXPECT_EQ(messageOf(signIn()), kUnexpected);
  expectSignedOut();
}

TEST_F(AuthRepositoryTest, ASignInWhoseCachedUserCannotBeSavedLeavesNoSession) {
  // The cached user is the last of the saves. Tokens and identity are all stored by the time it
  // fails, and all of them have to go.
  breakPreferenceSaves();
  EXPECT_EQ(messageOf(signIn()), kUnexpected);
  EXPECT_TRUE(storage_->entries.isEmpty());
}

TEST_F(AuthRepositoryTest, SignOutWithoutARefreshTokenSendsNothingAndClearsEverything) {
  // There is an access token but no refresh token, so endBackendSession() returns before it sends
  // anything, while the clearing still runs.
  storage_->entries.insert(QStringLiteral("access_token"), QStringLiteral("a.b.c"));
  storage_->entries.insert(QStringLiteral("user_id"), QStringLiteral("u-1"));
  seedCachedUser();
  EXPECT_TRUE(signOut().isSuccess());
  EXPECT_EQ(requestCount("POST", "/auth/logout"), 0u);
  expectSignedOut();
  // Saved too, not only changed in memory.
  PreferencesStore::resetInstanceForTesting();
  EXPECT_EQ(cachedUser(), std::nullopt);
}

TEST_F(AuthRepositoryTest, SignOutEndsTheBackendSessionAndClearsEverything) {
  const auto pair = storeSession();
  seedCachedUser();
  EXPECT_TRUE(signOut().isSuccess());
  const auto sent = backend_.requestsTo("POST", "/auth/logout");
  // Exactly one request: the access token was accepted, so neither a refresh nor a second sign-out
  // follows.
  ASSERT_EQ(sent.size(), 1u);
  // The raw string ends with the quote that opens the value, and the last piece closes it. For a
  // token r-1 the body is {"refreshToken":"r-1"}.
  EXPECT_EQ(sent[0].body, R"({"refreshToken":")" + pair.refreshToken + "\"}");
  EXPECT_EQ(sent[0].status, 200);
  expectSignedOut();
}

TEST_F(AuthRepositoryTest, SignOutDuringARefreshEndsTheSessionUnderItsNewTokenAndKeepsNothing) {
  const auto old = storeSession();
  seedCachedUser();
  // Has to be set before the refresh starts, so that its answer is kept back and the sign-out can
  // begin in the meantime.
  backend_.holdNextAnswer("POST", "/auth/refresh");
  auto refresh = outcomeOf(client_->refreshOnce());
  // The backend has spent the stored refresh token; the new pair is on its way.
  ASSERT_TRUE(QTest::qWaitFor([&] { return backend_.heldAnswerCount() == 1; }, 60'000));

  // Started while the answer is still held, so the sign-out has to wait for the refresh. Releasing
  // the answer first could let the refresh finish early, and the test would no longer cover the
  // overlap.
  auto signingOut = outcomeOf(repository_->logout());
  backend_.releaseHeldAnswers();
  ASSERT_TRUE(QCoro::waitFor(std::move(refresh)).succeeded());
  ASSERT_TRUE(QCoro::waitFor(std::move(signingOut)).succeeded());

  // The sign-out has already emptied entries, so the new token is read from lastWritten.
  // storeSession() fills entries directly and leaves no trace there, so the value can only come
  // from a later write.
  const std::string rotated = storage_->lastWritten.value(QStringLiteral("refresh_token")).toStdString();
  EXPECT_NE(rotated, old.refreshToken);
  const auto sent = backend_.requestsTo("POST", "/auth/logout");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"refreshToken":")" + rotated + "\"}");
  expectSignedOut();
}

// On a backend where a used refresh token signs nothing out, only the token
// current when the sign-out goes ends the session.
TEST_F(AuthRepositoryTest, SignOutNamesTheRefreshTokenCurrentWhenItGoes) {
  // With 30 seconds left the access token is still accepted, and the sign-out must not refresh
  // early: no refresh, one sign-out request. In the second row the first sign-out gets a 401, so
  // one refresh and a second sign-out follow.
  const struct {
    const char* what;
    std::chrono::seconds accessLifetime;
    bool accessRefused;
    size_t refreshes;
  } cases[] = {
      {"an access token that expires soon", std::chrono::seconds(30), false, 0},
      {"an access token the backend refuses", std::chrono::seconds(900), true, 1},
  };
  backend_.setUsedRefreshTokensSignOut(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    backend_.clearRequests();
    // Without this, a token written in an earlier row would be taken for the current one below.
    // When a row refreshes nothing, the map stays empty and the lookup falls back to the token of
    // pair.
    storage_->lastWritten.clear();
    const testbed::TokenPair pair = storeSession(c.accessLifetime);
    if (c.accessRefused) {
      FaultRule refused;
      refused.method = "POST";
      refused.path = "/auth/logout";
      refused.status = 401;
      refused.times = 1;
      backend_.addFault(refused);
    }
    // Counted after storeSession(), so the new session is included and the sign-out has to lower
    // the number by exactly one.
    const int sessions = backend_.sessionCount();
    EXPECT_TRUE(signOut().isSuccess());
    EXPECT_EQ(requestCount("POST", "/auth/refresh"), c.refreshes);
    // The one a refresh stored last, else the one signed in with.
    const std::string current =
        storage_->lastWritten.value(QStringLiteral("refresh_token"), QString::fromStdString(pair.refreshToken))
            .toStdString();
    const auto sent = backend_.requestsTo("POST", "/auth/logout");
    ASSERT_FALSE(sent.empty());
    // Looks at the last request, because a refused sign-out is followed by another one under the
    // refreshed token.
    EXPECT_EQ(sent.back().body, R"({"refreshToken":")" + current + "\"}");
    EXPECT_EQ(backend_.sessionCount(), sessions - 1) << "the session outlived the sign-out";
    expectSignedOut();
  }
}

TEST_F(AuthRepositoryTest, AFailingSignOutRequestStillSignsOut) {
  FaultRule fault;
  fault.method = "POST";
  fault.path = "/auth/logout";
  fault.status = 500;
  backend_.addFault(fault);
  storeSession();
  seedCachedUser();
  EXPECT_TRUE(signOut().isSuccess());
  EXPECT_EQ(backend_.requestsTo("POST", "/auth/logout").at(0).status, 500);
  expectSignedOut();
}

TEST_F(AuthRepositoryTest, SigningOutOfflineStillSignsOut) {
  storeSession();
  seedCachedUser();
  // The new repository works on the same token store, so the session stored above is still there
  // to be cleared.
  goOffline();
  EXPECT_TRUE(signOut().isSuccess());
  expectSignedOut();
}

TEST_F(AuthRepositoryTest, AFailingStorageStepStillSignsOut) {
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    size_t logoutRequests;
  };
  // The last field is the number of sign-out requests expected. A failing read stops the sign-out
  // before it sends anything, hence 0, while the other two steps fail after the request. The
  // storage counts of 1 let the second clearing succeed. The preferences row must stay last: its
  // saves keep failing, and seedCachedUser() would fail in any row after it.
  const std::vector<Case> cases = {
      {"reading the refresh token", [this] { storage_->failingReads = 1; }, 0},
      {"clearing the secure store", [this] { storage_->failingRemovals = 1; }, 1},
      {"saving the removed cached user", [this] { breakPreferenceSaves(); }, 1},
  };
  for (const Case& c : cases) {
    backend_.clearRequests();
    storeSession();
    seedCachedUser();
    c.breakIt();
    EXPECT_TRUE(signOut().isSuccess()) << c.what;
    EXPECT_EQ(requestCount("POST", "/auth/logout"), c.logoutRequests) << c.what;
    expectSignedOut();
  }
}

TEST_F(AuthRepositoryTest, SignOutSucceedsEvenWhenTheSecureStoreNeverWorks) {
  storeSession();
  // Removals fail as well, so the entries cannot go and the test does not look at them. Reading
  // the refresh token fails too, which is why no request is sent.
  storage_->failEverything = true;
  EXPECT_TRUE(signOut().isSuccess());
  EXPECT_EQ(requestCount("POST", "/auth/logout"), 0u);
}

TEST_F(AuthRepositoryTest, RestoringASessionFetchesAndCachesTheUser) {
  storeSession();
  const auto user = toolkit::waitFor(repository_->restoreSession());
  ASSERT_TRUE(user);
  EXPECT_EQ(user->email, TestbedBackend::kEmail);
  EXPECT_EQ(cachedUser(), QString::fromStdString(user->toJson().dump()));
}

TEST_F(AuthRepositoryTest, NoSessionIsRestoredWithoutAnAccessToken) {
  // A missing access token and an empty one both count as not signed in. The refresh token beside
  // them changes nothing: the backend is not asked, and the token stays stored.
  for (const std::optional<QString>& stored : {std::optional<QString>(), std::optional(QString())}) {
    storage_->entries.clear();
    if (stored) storage_->entries.insert(QStringLiteral("access_token"), *stored);
    storage_->entries.insert(QStringLiteral("refresh_token"), QStringLiteral("r-1"));
    EXPECT_EQ(toolkit::waitFor(repository_->restoreSession()), std::nullopt);
  }
  EXPECT_EQ(requestCount("GET", "/users/me"), 0u);
  EXPECT_EQ(storage_->entries.value(QStringLiteral("refresh_token")), "r-1");
}

}  // namespace
}  // namespace morvane
