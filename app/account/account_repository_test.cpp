/*
 * Exercises the repository from end to end against the testbed's backend: real requests go out,
 * and the tests check the results, the recorded requests and which tokens or passwords still work
 * afterwards. The first tests follow the backend's own behaviour for sessions, devices, passwords
 * and deletion. The later ones plant a prepared answer before a call to reach shapes and statuses
 * the backend would not give by itself. Every test gets its own testbed, so accounts and sessions
 * do not leak between them.
 */
#include "app/account/account_repository.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <string>
#include <vector>

#include "app/account/account_test_support.h"
#include "app/account/device_label.h"
#include "app/backend/user_agent.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// repository_ is initialised from testbed_, so testbed_ has to be declared first; members are
// built in that order and destroyed in reverse.
class AccountRepositoryTest : public testing::Test {
 protected:
  template <typename T>
  static AppFailure failureOf(const ApiResult<T>& result) {
    // Unwraps a call that is expected to fail. An unexpected success throws, which fails the test
    // instead of comparing against some made-up failure.
    return result.fold([](const AppFailure& failure) { return failure; },
                       [](const auto&...) -> AppFailure { throw std::logic_error("the call succeeded"); });
  }

  // A failed call comes back as an empty list, so tests should check the size before they read an
  // item.
  std::vector<Session> sessions() {
    const auto result = toolkit::waitFor(repository_->listSessions());
    return result.fold([](const AppFailure&) { return std::vector<Session>(); },
                       [](const std::vector<Session>& list) { return list; });
  }
  std::vector<Device> devices() {
    const auto result = toolkit::waitFor(repository_->listDevices());
    return result.fold([](const AppFailure&) { return std::vector<Device>(); },
                       [](const std::vector<Device>& list) { return list; });
  }
  const Session* current(const std::vector<Session>& list) {
    for (const Session& session : list) {
      if (session.isCurrent) return &session;
    }
    return nullptr;
  }

  AccountTestbed testbed_;
  std::shared_ptr<AccountRepository> repository_ = testbed_.repository();
};

TEST_F(AccountRepositoryTest, EverySignInIsASessionAndTheAppsOwnIsCurrentAndNamedAsTheApp) {
  // Minting tokens signs in a second time beside the app itself, which is why two sessions are
  // expected below.
  const testbed::TokenPair other = testbed_.backend().mintTokens();
  const auto list = sessions();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].isCurrent);
  EXPECT_FALSE(list[1].isCurrent);
  EXPECT_EQ(list[0].deviceName, "MorvaneVPN App");
  // The testbed's own control client stands for some other program.
  EXPECT_EQ(list[1].deviceName, "Web browser");

  // sessions() ran once, so a single request is expected, and its user agent is what the backend
  // had to name the session by.
  const auto sent = testbed_.backend().requestsTo("GET", "/sessions");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].userAgent, appUserAgent().toStdString());
  // Listing the sessions must leave the other one working.
  EXPECT_TRUE(testbed_.accepts(other));
}

TEST_F(AccountRepositoryTest, ARevokedSessionIsGoneAndItsTokensAreRefused) {
  const testbed::TokenPair other = testbed_.backend().mintTokens();
  const auto before = sessions();
  ASSERT_EQ(before.size(), 2u);
  // Index 1 is the minted session, since the app's own comes first in the list.
  EXPECT_TRUE(toolkit::waitFor(repository_->revokeSession(before[1].id)).isSuccess());

  const auto after = sessions();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].id, before[0].id);
  // Checks that the tokens are refused too, not merely that the entry has gone from the list.
  EXPECT_FALSE(testbed_.accepts(other));
}

TEST_F(AccountRepositoryTest, SigningOutTheOtherSessionsKeepsOnlyThisOne) {
  // Two other sessions are made so that the test would notice if only one of them were ended.
  const testbed::TokenPair first = testbed_.backend().mintTokens();
  const testbed::TokenPair second = testbed_.backend().mintTokens();
  EXPECT_TRUE(toolkit::waitFor(repository_->signOutOtherSessions()).isSuccess());

  const auto left = sessions();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].isCurrent);
  EXPECT_FALSE(testbed_.accepts(first));
  EXPECT_FALSE(testbed_.accepts(second));
}

TEST_F(AccountRepositoryTest, TheRegisteredDeviceIsListedAsCurrentAndCanBeRemoved) {
  toolkit::waitFor(repository_->registerThisDevice());
  // Registering again must not add a second entry for the same computer.
  toolkit::waitFor(repository_->registerThisDevice());
  const auto listed = devices();
  ASSERT_EQ(listed.size(), 1u) << "a second registration updates the device";
  EXPECT_TRUE(listed[0].isCurrent);
  EXPECT_EQ(listed[0].platform, "linux");

  EXPECT_TRUE(toolkit::waitFor(repository_->removeDevice(listed[0].id)).isSuccess());
  EXPECT_TRUE(devices().empty());
  // The id is still held from the earlier listing. Removing it again shows that a device already
  // gone is reported as not found, not as a success.
  EXPECT_EQ(failureOf(toolkit::waitFor(repository_->removeDevice(listed[0].id))), NotFoundFailure());
}

TEST_F(AccountRepositoryTest, ChangingThePasswordLetsTheNewOneSignIn) {
  const QString newPassword = QStringLiteral("Difference-Engine-1822");
  EXPECT_TRUE(toolkit::waitFor(repository_->changePassword(kSeedPassword, newPassword)).isSuccess());
  // Both sides are checked: the new password signs in and the old one no longer does.
  EXPECT_TRUE(testbed_.signIn(newPassword).isSuccess());
  EXPECT_EQ(failureOf(testbed_.signIn(kSeedPassword)), AuthFailure(QStringLiteral("Invalid email or password.")));
}

TEST_F(AccountRepositoryTest, APasswordChangeThatIsRefusedSaysWhy) {
  // The two refusals differ in kind: a wrong current password is a matter of permission, while a
  // new password that is too weak is one of validation. For the second just the kind is compared,
  // not its message.
  EXPECT_EQ(failureOf(toolkit::waitFor(
                repository_->changePassword(QStringLiteral("not-the-password"), QStringLiteral("Good-Enough-1")))),
            PermissionFailure(QStringLiteral("The current password is incorrect.")));
  EXPECT_EQ(failureOf(toolkit::waitFor(repository_->changePassword(kSeedPassword, QStringLiteral("weak")))).kind(),
            AppFailure::Kind::Validation);
  // Neither refused attempt may have changed anything, so the old password must still work.
  EXPECT_TRUE(testbed_.signIn(kSeedPassword).isSuccess());
}

TEST_F(AccountRepositoryTest, ADeletedAccountCanNoLongerSignIn) {
  // The wrong password is tried first, while the account still exists. The deletion that follows
  // also proves that the refused attempt left the account alone.
  EXPECT_EQ(failureOf(toolkit::waitFor(repository_->deleteAccount(QStringLiteral("wrong")))),
            PermissionFailure(QStringLiteral("The password is incorrect.")));
  EXPECT_TRUE(toolkit::waitFor(repository_->deleteAccount(kSeedPassword)).isSuccess());
  EXPECT_EQ(failureOf(testbed_.signIn(kSeedPassword)), AuthFailure(QStringLiteral("Invalid email or password.")));

  const auto sent = testbed_.backend().requestsTo("DELETE", "/users/me");
  ASSERT_EQ(sent.size(), 2u);
  // Index 1 is the accepted attempt. The raw string ends just after the quote that opens the
  // password value, and the last piece adds the closing quote and brace.
  EXPECT_EQ(sent[1].body, R"({"password":")" + kSeedPassword.toStdString() + "\"}");
}

TEST_F(AccountRepositoryTest, TheListsAcceptTheirAnswerShapes) {
  const Json session = {{"id", "s-1"}, {"userAgent", "okhttp/4.12"}, {"createdAt", "2026-01-02T03:04:05Z"}};
  const Json device = {{"id", "d-1"}, {"name", "Desk"}, {"platform", "linux"}};
  struct Case {
    const char* what;
    Json body;
    // How many copies of the sample session the answer should produce.
    std::size_t sessions;
  };
  const std::vector<Case> sessionCases = {
      {"a list", Json::array({session}), 1},
      {"an object with data", {{"data", Json::array({session, session})}}, 2},
      {"an object without data", Json::object(), 0},
      {"an object with null data", {{"data", nullptr}}, 0},
  };
  for (const Case& c : sessionCases) {
    // One prepared answer is planted for each request, right before the call that uses it up.
    testbed_.backend().addFault(answerOnce("GET", "/sessions", 200, c.body));
    const auto result = toolkit::waitFor(repository_->listSessions());
    // The expected list is built by repeating the converted sample: two copies for the object with
    // data, none where `data` is absent or null. Comparing whole results also proves that the
    // empty cases are successes, which the sessions() helper would hide.
    EXPECT_EQ(result, (ApiResult<std::vector<Session>>(SuccessResult<std::vector<Session>>{
                          std::vector<Session>(c.sessions, Session::fromJson(session))})))
        << c.what;
  }
  // Devices have two accepted shapes, a bare list and an object with data; a missing `data` is an
  // error for them and is tested below.
  testbed_.backend().addFault(answerOnce("GET", "/devices", 200, Json::array({device})));
  EXPECT_EQ(devices(), std::vector<Device>{Device::fromJson(device)});
  testbed_.backend().addFault(answerOnce("GET", "/devices", 200, Json{{"data", Json::array({device})}}));
  EXPECT_EQ(devices(), std::vector<Device>{Device::fromJson(device)});
}

TEST_F(AccountRepositoryTest, AWrongShapeOrAMalformedItemIsAnUnexpectedError) {
  const Json goodSession = {{"id", "s-1"}, {"createdAt", "2026-01-02T03:04:05Z"}};
  struct Case {
    const char* what;
    const char* path;
    Json body;
  };
  // Each case has a single defect, either in the shape of the body or in one item. In the case
  // with a bad date after a good session, the good item does not rescue the list: one malformed
  // item fails the whole call.
  const std::vector<Case> cases = {
      {"devices: an object without data", "/devices", Json::object()},
      {"devices: data that is no list", "/devices", {{"data", Json::object()}}},
      {"devices: an item that is no object", "/devices", Json::array({"d-1"})},
      {"devices: an item without id", "/devices", Json::array({{{"name", "Desk"}}})},
      {"devices: a numeric lastIp", "/devices", Json::array({{{"id", "d"}, {"lastIp", 10}}})},
      {"devices: a lastSeenAt that is no date", "/devices", Json::array({{{"id", "d"}, {"lastSeenAt", "soon"}}})},
      {"sessions: a text body", "/sessions", "sessions"},
      {"sessions: data that is no list", "/sessions", {{"data", 3}}},
      {"sessions: an item without createdAt", "/sessions", Json::array({{{"id", "s"}}})},
      {"sessions: a bad lastActiveAt", "/sessions",
       Json::array({goodSession, Json{{"id", "s-2"}, {"createdAt", "2026-01-02T03:04:05Z"}, {"lastUsedAt", "x"}}})},
      {"sessions: a numeric platform", "/sessions",
       Json::array({Json{{"id", "s"}, {"createdAt", "2026-01-02T03:04:05Z"}, {"platform", 1}}})},
  };
  for (const Case& c : cases) {
    testbed_.backend().addFault(answerOnce("GET", c.path, 200, c.body));
    // The path selects the call to make, so a new case for another path would need a branch of its
    // own here.
    const AppFailure failure = std::string(c.path) == "/devices"
                                   ? failureOf(toolkit::waitFor(repository_->listDevices()))
                                   : failureOf(toolkit::waitFor(repository_->listSessions()));
    EXPECT_EQ(failure, UnknownFailure()) << c.what;
  }
}

TEST_F(AccountRepositoryTest, EveryFailedCallCarriesTheMessageOfItsStatus) {
  struct Case {
    int status;
    Json body;
    AppFailure expected;
  };
  // The server's message is kept for 500 and for 422, where it may lie nested under `error`. It is
  // dropped for 404 and 400, and 429 gets a fixed text of the app's own.
  const std::vector<Case> cases = {
      {500, {{"message", "Database unavailable"}}, ServerFailure(QStringLiteral("Database unavailable"))},
      {404, {{"message", "ignored"}}, NotFoundFailure()},
      {403, Json::object(), PermissionFailure()},
      {422, {{"error", {{"message", "Bad id"}}}}, ValidationFailure(QStringLiteral("Bad id"))},
      {429, Json::object(), ServerFailure(QStringLiteral("Too many requests. Please wait a moment and try again."))},
      {400, {{"message", "Nope"}}, UnknownFailure()},
  };
  for (const Case& c : cases) {
    // The same answer is given to a GET, a DELETE and a POST, so the mapping is shown to depend on
    // the status and body and not on the kind of call.
    testbed_.backend().addFault(answerOnce("GET", "/sessions", c.status, c.body));
    EXPECT_EQ(failureOf(toolkit::waitFor(repository_->listSessions())), c.expected) << c.status;
    testbed_.backend().addFault(answerOnce("DELETE", "/sessions/all-except-current", c.status, c.body));
    EXPECT_EQ(failureOf(toolkit::waitFor(repository_->signOutOtherSessions())), c.expected) << c.status;
    testbed_.backend().addFault(answerOnce("POST", "/users/me/change-password", c.status, c.body));
    EXPECT_EQ(failureOf(toolkit::waitFor(repository_->changePassword(kSeedPassword, kSeedPassword))), c.expected)
        << c.status;
  }
  // A status of 200 does not make a success by itself when the answer carries no body to read.
  testbed_.backend().addFault(answerOnce("GET", "/devices", 200, std::nullopt, true));
  EXPECT_EQ(failureOf(toolkit::waitFor(repository_->listDevices())), UnknownFailure());
  EXPECT_EQ(failureOf(toolkit::waitFor(repository_->revokeSession(QString()))), UnknownFailure())
      << "an empty id never reaches the backend";
}

TEST_F(AccountRepositoryTest, WithTheBackendUnreachableEveryCallIsANetworkFailure) {
  // Finds a port with nobody listening: the server takes a free one, its number is noted, and
  // leaving the block closes the server, so connections to that port are refused.
  quint16 port = 0;
  {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    port = closed.serverPort();
  }
  AppConfigValues values = testbedAppConfig(testbed_.backend());
  // Just the base address differs from the testbed's configuration. It is set before the new
  // client is made.
  values.apiBaseUrl = QStringLiteral("https://127.0.0.1:%1/api/v1").arg(port);
  AppConfig::resetForTesting();
  AppConfig::set(values);
  auto offline = std::make_shared<AccountRepository>(
      std::make_shared<AccountApi>(std::make_shared<ApiClient>(*testbed_.tokens()), ThisDeviceSources{}));
  EXPECT_EQ(failureOf(toolkit::waitFor(offline->listDevices())), NetworkFailure());
  EXPECT_EQ(failureOf(toolkit::waitFor(offline->deleteAccount(kSeedPassword))), NetworkFailure());
  // Registration swallows the network failure, so there is no result to compare; the test passes
  // if no exception comes out.
  toolkit::waitFor(offline->registerThisDevice());
}

}  // namespace
}  // namespace morvane
