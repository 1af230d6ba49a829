/*
 * Runs the real ApiClient against a test backend that records each request and can be told to
 * fail, delay or hold its answers. A test usually stores tokens, sets up faults, makes a call and
 * waits for it, then checks three things: the outcome, the requests the backend saw and the tokens
 * left in the store. Counting the requests is what proves that a retry or a refresh did or did not
 * happen.
 */
#include "app/backend/api_client.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QTest>
#include <vector>

#include "app/backend/api_path.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/backend/testing/wait_for_outcome.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/foundation/debug_print.h"

namespace morvane {
namespace {

using std::chrono_literals::operator""ms;
using Json = nlohmann::ordered_json;
using testbed::FaultRule;
using testbed::TestbedBackend;

// `client_` uses the store in `tokens_`, so it is declared after it and destroyed before it.
// `storage_` is a plain pointer into what `tokens_` owns, kept to make the storage fail or to look
// at its entries.
class ApiClientTest : public testing::Test {
 protected:
  ApiClientTest() {
    // Must come before the first client() call, since ApiClient reads the configuration when it is
    // made.
    useTestbedConfig(backend_);
    auto storage = std::make_unique<MemorySecureStorage>();
    storage_ = storage.get();
    tokens_ = std::make_unique<TokenStore>(std::move(storage));
  }
  // The configuration is global; without the reset it would still name this test's backend in the
  // next one.
  ~ApiClientTest() override { AppConfig::resetForTesting(); }

  // Made on first use, so a test can still set up its backend. Time-outs count only in the first
  // call of a test; later calls return the existing client and ignore them.
  ApiClient& client(ApiClientTimeouts timeouts = {}) {
    if (!client_) client_ = std::make_unique<ApiClient>(*tokens_, timeouts);
    return *client_;
  }

  // Has the backend issue the pair, so that it accepts it, then saves it where the client looks.
  // `expiresIn` sets how long the token lasts; without it the backend decides.
  testbed::TokenPair storeTokens(std::optional<std::chrono::seconds> expiresIn = std::nullopt) {
    const testbed::TokenPair pair = backend_.mintTokens(TestbedBackend::kEmail, expiresIn);
    waitForValue(tokens_->saveTokens(QString::fromStdString(pair.accessToken),
                                     QString::fromStdString(pair.refreshToken)));
    return pair;
  }

  // A missing token reads as an empty text, here and for the refresh token.
  std::string storedAccessToken() { return waitForValue(tokens_->readAccessToken()).value_or(QString()).toStdString(); }
  std::string storedRefreshToken() {
    return waitForValue(tokens_->readRefreshToken()).value_or(QString()).toStdString();
  }

  // Counts the refreshes that reached the backend, answered well or not.
  size_t refreshCount() const { return backend_.requestsTo("POST", "/auth/refresh").size(); }

  TestbedBackend backend_;
  MemorySecureStorage* storage_;
  std::unique_ptr<TokenStore> tokens_;
  std::unique_ptr<ApiClient> client_;
};

// Works out the expected HMAC-SHA256 in hex with Qt alone, so that the client's signing code isn't
// checked against itself.
QByteArray signatureOf(const std::string& key, const std::string& text) {
  return QMessageAuthenticationCode::hash(QByteArray::fromStdString(text), QByteArray::fromStdString(key),
                                          QCryptographicHash::Sha256)
      .toHex();
}

TEST_F(ApiClientTest, AGetIsSignedOverItsApiPathAndAccepted) {
  const auto outcome = waitForOutcome(client().get(QStringLiteral("/settings/features")));
  ASSERT_TRUE(outcome.succeeded()) << outcome.failure().message().toStdString();
  EXPECT_EQ(outcome.value->status, 200);

  const auto requests = backend_.requestsTo("GET", "/settings/features");
  ASSERT_EQ(requests.size(), 1u);
  const auto& sent = requests[0];
  // Four lines are signed: time stamp, method, path and body hash. The path is the full one with
  // /api/v1, though the caller passed only what follows the base URL.
  EXPECT_EQ(sent.signature,
            signatureOf(backend_.signingKey(), sent.timestamp + "\nGET\n/api/v1/settings/features\n"
                                                                "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855")
                .toStdString());
  // No token is stored in this test, and the request goes out without the header instead of
  // failing.
  EXPECT_TRUE(sent.authorization.empty());
}

TEST_F(ApiClientTest, APostBodyGoesOutByteForByteAsSigned) {
  Json body;
  body["identifier"] = TestbedBackend::kEmail;
  body["password"] = TestbedBackend::kPassword;
  const auto outcome = waitForOutcome(client().post(QStringLiteral("/auth/login"), body));
  ASSERT_TRUE(outcome.succeeded()) << outcome.failure().message().toStdString();
  EXPECT_TRUE(outcome.value->body["accessToken"].is_string());

  const auto sent = backend_.requestsTo("POST", "/auth/login").at(0);
  // Spelled out by hand: members in the order of insertion and no spaces. A body written out anew
  // after signing could differ from this and break the signature.
  const std::string compact =
      std::string(R"({"identifier":")") + TestbedBackend::kEmail + R"(","password":")" + TestbedBackend::kPassword + "\"}";
  EXPECT_EQ(sent.body, compact);
  const std::string bodyHash =
      QCryptographicHash::hash(QByteArray::fromStdString(compact), QCryptographicHash::Sha256).toHex().toStdString();
  EXPECT_EQ(sent.signature,
            signatureOf(backend_.signingKey(), sent.timestamp + "\nPOST\n/api/v1/auth/login\n" + bodyHash).toStdString());
}

// The slash, the space and the question mark become %2F, %20 and %3F. Left alone, the slash would
// start another segment and the question mark a query.
TEST_F(ApiClientTest, OutsideIdsTravelAsOneEncodedSegment) {
  const auto outcome = waitForOutcome(client().get(QStringLiteral("/users/") + apiPathSegment(QStringLiteral("../a b?c"))));
  // Not refused as unsigned: the path was signed as sent, and it names no
  // endpoint.
  EXPECT_EQ(outcome.failure(), NotFoundFailure());
  ASSERT_EQ(backend_.requests().size(), 1u);
  EXPECT_EQ(backend_.requests()[0].target, "/api/v1/users/..%2Fa%20b%3Fc");
}

TEST_F(ApiClientTest, TheStoredTokenIsTheBearer) {
  const auto pair = storeTokens();
  const auto outcome = waitForOutcome(client().get(QStringLiteral("/users/me")));
  ASSERT_TRUE(outcome.succeeded()) << outcome.failure().message().toStdString();
  EXPECT_EQ(outcome.value->body["email"], TestbedBackend::kEmail);
  EXPECT_EQ(backend_.requests().at(0).authorization, "Bearer " + pair.accessToken);
  // The token isn't near its end, so it is used as it is, with no refresh beforehand.
  EXPECT_EQ(refreshCount(), 0u);
}

// All 50 requests are refused once, yet one refresh must serve them all, including those that
// learn of their 401 after it has ended. Such a latecomer has to notice that the stored token is
// already newer than the one it sent, and just retry.
TEST_F(ApiClientTest, ConcurrentRequestsThatAllGet401ShareOneRefresh) {
  constexpr int kRequests = 50;
  constexpr int kLate = 3;
  storeTokens();
  backend_.revokeAccessTokens();
  // Only a few connections per host are open at once. The first few
  // requests get their 401 only once the refresh has been answered, so that
  // the client reads them after the refresh ended; the refresh answer waits
  // until every other request has had its 401.
  FaultRule late;
  // The awaited 200 is the refresh's: with the access tokens revoked, no GET can get one earlier.
  late.method = "GET";
  late.path = "/users/me";
  late.holdUntilStatus = 200;
  late.holdUntilCount = 1;
  late.times = kLate;
  backend_.addFault(late);
  FaultRule hold;
  hold.method = "POST";
  hold.path = "/auth/refresh";
  hold.holdUntilStatus = 401;
  // 50 - 3 = 47. Waiting for all 50 would never end, as the three late ones wait for the refresh
  // in turn.
  hold.holdUntilCount = kRequests - kLate;
  backend_.addFault(hold);

  ApiClient& api = client();
  // A QCoro task starts running when it is called, so the first loop sets all the requests going
  // and the second only collects results. Awaiting inside the first loop would send them one by
  // one. The lambda is kept in a variable because its coroutine uses the captures until it
  // finishes.
  auto all = [&]() -> QCoro::Task<std::vector<Outcome<HttpResponse>>> {
    std::vector<QCoro::Task<Outcome<HttpResponse>>> running;
    for (int i = 0; i < kRequests; ++i) running.push_back(outcomeOf(api.get(QStringLiteral("/users/me"))));
    std::vector<Outcome<HttpResponse>> outcomes;
    for (auto& task : running) outcomes.push_back(co_await std::move(task));
    co_return outcomes;
  };
  const auto outcomes = QCoro::waitFor(all());
  for (const auto& outcome : outcomes) {
    ASSERT_TRUE(outcome.succeeded()) << outcome.failure().message().toStdString();
    EXPECT_EQ(outcome.value->status, 200);
  }

  EXPECT_EQ(refreshCount(), 1u);
  const auto calls = backend_.requestsTo("GET", "/users/me");
  // Each request is sent twice, first with the revoked token and then with the new one: 100 calls,
  // of which 50 are refused.
  ASSERT_EQ(calls.size(), 2u * kRequests);
  const std::string fresh = "Bearer " + storedAccessToken();
  int refused = 0;
  for (const auto& call : calls) {
    if (call.status == 401) {
      ++refused;
    } else {
      EXPECT_EQ(call.authorization, fresh);
    }
  }
  EXPECT_EQ(refused, kRequests);
}

// Each fault is used up after one answer, so the first call gets "first" and the retry "second".
// The caller sees the first message, and two calls with one refresh show that the retry isn't
// repeated.
TEST_F(ApiClientTest, ARetryThatGets401AgainFailsWithTheFirst401) {
  storeTokens();
  for (const char* message : {"first", "second"}) {
    FaultRule fault;
    fault.method = "GET";
    fault.path = "/users/me";
    fault.status = 401;
    fault.body = Json{{"error", {{"message", message}}}};
    fault.times = 1;
    backend_.addFault(fault);
  }
  const auto outcome = waitForOutcome(client().get(QStringLiteral("/users/me")));
  EXPECT_EQ(outcome.failure(), AuthFailure(QStringLiteral("first")));
  EXPECT_EQ(backend_.requestsTo("GET", "/users/me").size(), 2u);
  EXPECT_EQ(refreshCount(), 1u);
}

// 59 seconds is inside the one-minute margin, so the refresh comes before the request. That is why
// there is a single GET, already carrying the new token, and no 401. The backend replaces the
// refresh token too, and the new one must be stored.
TEST_F(ApiClientTest, ATokenCloseToExpiryIsRefreshedFirst) {
  const auto soon = storeTokens(std::chrono::seconds(59));
  ASSERT_TRUE(waitForOutcome(client().get(QStringLiteral("/users/me"))).succeeded());
  EXPECT_EQ(refreshCount(), 1u);
  const auto sent = backend_.requestsTo("GET", "/users/me");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].authorization, "Bearer " + soon.accessToken);
  EXPECT_EQ(sent[0].authorization, "Bearer " + storedAccessToken());
  EXPECT_NE(storedRefreshToken(), soon.refreshToken);
}

// The other side of the margin: with 61 seconds left the stored token goes out unchanged.
TEST_F(ApiClientTest, ATokenWithMoreThanAMinuteLeftIsNot) {
  const auto later = storeTokens(std::chrono::seconds(61));
  ASSERT_TRUE(waitForOutcome(client().get(QStringLiteral("/users/me"))).succeeded());
  EXPECT_EQ(refreshCount(), 0u);
  EXPECT_EQ(backend_.requestsTo("GET", "/users/me").at(0).authorization, "Bearer " + later.accessToken);
}

// Thirty seconds left forces a refresh, and the fault replaces its answer with one that has only
// an access token. That token is minted by the backend so that the GET after it is accepted. The
// old refresh token must stay, or the session could not be renewed again.
TEST_F(ApiClientTest, ARefreshAnswerWithoutRefreshTokenKeepsTheOldOne) {
  const auto old = storeTokens(std::chrono::seconds(30));
  const auto fresh = backend_.mintTokens();
  FaultRule answer;
  answer.method = "POST";
  answer.path = "/auth/refresh";
  answer.status = 200;
  answer.body = Json{{"accessToken", fresh.accessToken}};
  backend_.addFault(answer);

  ASSERT_TRUE(waitForOutcome(client().get(QStringLiteral("/users/me"))).succeeded());
  EXPECT_EQ(storedAccessToken(), fresh.accessToken);
  EXPECT_EQ(storedRefreshToken(), old.refreshToken);
  EXPECT_EQ(backend_.requestsTo("GET", "/users/me").at(0).authorization, "Bearer " + fresh.accessToken);
}

// A server error during the refresh doesn't end the session: both tokens stay for a later try. The
// caller gets the original 401, and the single GET shows that nothing is retried without a new
// token.
TEST_F(ApiClientTest, AFailedRefreshClearsNothing) {
  const auto pair = storeTokens();
  backend_.revokeAccessTokens();
  FaultRule broken;
  broken.path = "/auth/refresh";
  broken.status = 500;
  backend_.addFault(broken);

  const auto outcome = waitForOutcome(client().get(QStringLiteral("/users/me")));
  EXPECT_EQ(outcome.failure(), AuthFailure(QStringLiteral("Authentication required.")));
  EXPECT_EQ(storedAccessToken(), pair.accessToken);
  EXPECT_EQ(storedRefreshToken(), pair.refreshToken);
  EXPECT_EQ(backend_.requestsTo("GET", "/users/me").size(), 1u);
}

// The answer would take an hour, so the receive time-out of two seconds ends the wait. The
// time-outs reach the client because this is the first client() call of the test. The result is
// the same as for a refused refresh.
TEST_F(ApiClientTest, AStalledRefreshTimesOutAndClearsNothing) {
  const auto pair = storeTokens();
  backend_.revokeAccessTokens();
  FaultRule stalled;
  stalled.path = "/auth/refresh";
  stalled.delay = std::chrono::hours(1);
  backend_.addFault(stalled);

  const auto outcome = waitForOutcome(client({.connect = 15'000ms, .receive = 2'000ms}).get(QStringLiteral("/users/me")));
  EXPECT_EQ(outcome.failure(), AuthFailure(QStringLiteral("Authentication required.")));
  EXPECT_EQ(storedAccessToken(), pair.accessToken);
  EXPECT_EQ(storedRefreshToken(), pair.refreshToken);
}

// With no body there is no message from the backend, so the failure carries the app's own text.
// Nothing is stored, so there is no refresh token to try.
TEST_F(ApiClientTest, A401WithAnEmptyBodyIsAnExpiredSession) {
  FaultRule fault;
  fault.path = "/users/me";
  fault.status = 401;
  backend_.addFault(fault);
  const auto outcome = waitForOutcome(client().get(QStringLiteral("/users/me")));
  EXPECT_EQ(outcome.failure().message(), "Session expired. Please sign in again.");
  EXPECT_EQ(refreshCount(), 0u);
}

// The tokens are saved while the storage still works; then it starts to fail. The call that needs
// no sign-in goes through, and the other gets the backend's 401 rather than a storage error.
// Without a readable refresh token no refresh is tried.
TEST_F(ApiClientTest, AnUnreadableStoreCountsAsNoToken) {
  storeTokens();
  storage_->setFailing(true);
  const auto flags = waitForOutcome(client().get(QStringLiteral("/settings/features")));
  ASSERT_TRUE(flags.succeeded()) << flags.failure().message().toStdString();
  EXPECT_EQ(flags.value->status, 200);
  const auto me = waitForOutcome(client().get(QStringLiteral("/users/me")));
  EXPECT_EQ(me.failure(), AuthFailure(QStringLiteral("Authentication required.")));

  ASSERT_EQ(backend_.requests().size(), 2u);
  for (const auto& sent : backend_.requests()) EXPECT_EQ(sent.authorization, "") << sent.path;
  EXPECT_EQ(refreshCount(), 0u);
}

// Signing out while a refresh is under way must win: the late answer may not put tokens back into
// the cleared store.
TEST_F(ApiClientTest, ARefreshThatEndsAfterTheStoreWasClearedStoresNothing) {
  storeTokens();
  backend_.holdNextAnswer("POST", "/auth/refresh");
  // Started but not awaited, so that the test can clear the store while the answer is held.
  auto refresh = outcomeOf(client().refreshOnce());
  // The backend has rotated the tokens; its answer is still on the way.
  ASSERT_TRUE(QTest::qWaitFor([&] { return backend_.heldAnswerCount() == 1; }, 60'000));

  ASSERT_TRUE(waitForOutcome(tokens_->clear()).succeeded());
  backend_.releaseHeldAnswers();
  const auto outcome = QCoro::waitFor(std::move(refresh));
  ASSERT_TRUE(outcome.succeeded());
  // The refresh ends without an exception and without a token. The 200 checked below shows that
  // the backend did answer well and the client dropped the result.
  EXPECT_EQ(*outcome.value, std::nullopt);
  EXPECT_TRUE(storage_->entries().isEmpty());
  EXPECT_EQ(backend_.requestsTo("POST", "/auth/refresh").at(0).status, 200);

  // The store's next session refreshes as usual.
  storeTokens();
  // Dropping one answer must not block later ones: with new tokens stored, the next refresh
  // returns a token and stores it.
  const std::optional<QString> fresh = waitForValue(client().refreshOnce());
  ASSERT_NE(fresh, std::nullopt);
  EXPECT_EQ(storedAccessToken(), fresh->toStdString());
}

// A Qt message handler is a plain function and can't capture the test's list, so it gets at it
// through this pointer; while it is null, messages are dropped.
std::vector<std::string>* qtMessages = nullptr;

void keepQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (qtMessages) qtMessages->push_back(message.toStdString());
}

// Collects both kinds of output, the toolkit's debug prints and Qt's messages, in one list. The
// calls cover the paths that handle secrets: a refresh ahead of expiry (30 seconds left), one
// after a 401, and a login with wrong credentials.
TEST_F(ApiClientTest, NoTokenOrKeyReachesAnyLog) {
  std::vector<std::string> lines;
  toolkit::DebugPrintCapture capture([&](std::string_view line) { lines.emplace_back(line); });
  qtMessages = &lines;
  const QtMessageHandler previous = qInstallMessageHandler(keepQtMessage);

  const auto pair = storeTokens(std::chrono::seconds(30));
  ASSERT_TRUE(waitForOutcome(client().get(QStringLiteral("/users/me"))).succeeded());
  backend_.revokeAccessTokens();
  // The outcomes of this call and the next don't matter; they are made for what they might print.
  waitForOutcome(client().get(QStringLiteral("/users/me")));
  waitForOutcome(client().post(QStringLiteral("/auth/login"), Json{{"identifier", "x"}, {"password", "y"}}));

  qInstallMessageHandler(previous);
  qtMessages = nullptr;
  for (const std::string& line : lines) {
    // Looks for the first pair, the access token stored last and the signing key, anywhere within
    // a line.
    for (const std::string& secret : {pair.accessToken, pair.refreshToken, storedAccessToken(), backend_.signingKey()}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace morvane
