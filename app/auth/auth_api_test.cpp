/*
 * Runs AuthApi against a testbed backend and checks both directions: the requests that reach the
 * backend and the values or failures that come back. Ordinary cases use the backend's own answers;
 * faults replace an answer where a test needs one that is malformed or an error. Tasks are driven
 * to completion with waitFor, so each test reads as plain sequential code. Expected request bodies
 * are compared as text, which pins the order of the members as well as their values.
 */
#include "app/auth/auth_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/auth/auth_test_fixture.h"
#include "app/backend/api_error_mapping.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using testbed::FaultRule;
using testbed::TestbedBackend;

// What a call threw, as the failure a screen would show; none when it succeeded.
template <typename T>
std::optional<AppFailure> failureOf(QCoro::Task<T> task) {
  // Only AppFailure is caught. Any other exception leaves the helper and fails the test, which
  // also proves that the call mapped its errors.
  try {
    toolkit::waitFor(std::move(task));
    return std::nullopt;
  } catch (const AppFailure& failure) {
    return failure;
  }
}

// A complete, valid answer for tests to damage in one place; each call returns a fresh value, so
// changes do not carry over to the next case.
Json goodLoginAnswer() {
  return Json::parse(R"({"accessToken": "a.b.c", "refreshToken": "r-1", "tokenType": "Bearer", "expiresIn": 900,
    "user": {"id": "u-1", "email": "ada@example.com", "role": "user", "emailVerified": true, "status": "active",
             "createdAt": "2024-03-05T10:20:30Z", "lastLoginAt": "2024-03-06T08:00:00Z"}})");
}

class AuthApiTest : public AuthBackendTest {
 protected:
  // Sets up a replacement answer for one request. With the default status of 200, a failure must
  // come from reading the body and not from the HTTP status.
  void answerNextWith(const char* method, const char* path, const Json& body, int status = 200) {
    FaultRule fault;
    fault.method = method;
    fault.path = path;
    fault.status = status;
    fault.body = body;
    fault.times = 1;
    backend_.addFault(fault);
  }

  // Uses the backend's seeded account. When a fault is waiting for the sign-in path, the result
  // comes from the fault's body instead.
  LoginResult signInSeeded() {
    return toolkit::waitFor(
        api_->login(QString::fromLatin1(TestbedBackend::kEmail), QString::fromLatin1(TestbedBackend::kPassword)));
  }
};

TEST_F(AuthApiTest, SignInSendsTheCredentialsAndReadsTokensAndUser) {
  const LoginResult result = signInSeeded();
  // Two full stops mean three parts; the token itself is not compared with a fixed value.
  EXPECT_EQ(result.tokens.accessToken.count(u'.'), 2);
  EXPECT_FALSE(result.tokens.refreshToken.isEmpty());
  EXPECT_EQ(result.user.email, TestbedBackend::kEmail);
  EXPECT_EQ(result.user.role, "user");
  EXPECT_TRUE(result.user.emailVerified);
  EXPECT_TRUE(result.user.createdAt.isValid());

  const auto sent = backend_.requestsTo("POST", "/auth/login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, std::string(R"({"identifier":")") + TestbedBackend::kEmail + R"(","password":")" +
                              TestbedBackend::kPassword + "\"}");
}

TEST_F(AuthApiTest, AWrongPasswordGivesTheServersMessage) {
  const auto failure = failureOf(api_->login(QString::fromLatin1(TestbedBackend::kEmail), QStringLiteral("nope")));
  // An empty optional is unequal to any failure, so a sign-in that wrongly succeeds is caught here
  // as well.
  EXPECT_EQ(failure, AuthFailure(QStringLiteral("Invalid email or password.")));
}

TEST_F(AuthApiTest, AnAnswerWithoutTokenTypeAndExpiryIsRead) {
  Json answer = goodLoginAnswer();
  answer.erase("tokenType");
  answer.erase("expiresIn");
  answerNextWith("POST", "/auth/login", answer);
  EXPECT_EQ(signInSeeded().tokens, (TokenPair{QStringLiteral("a.b.c"), QStringLiteral("r-1")}));
}

// Every damaged answer must end in the same UnknownFailure: the reading error is mapped inside
// login and does not reach the caller as a ModelFormatError.
TEST_F(AuthApiTest, AMalformedSignInAnswerIsAnUnexpectedError) {
  struct Case {
    const char* what;
    Json answer;
  };
  const auto with = [](const char* key, Json value) {
    Json answer = goodLoginAnswer();
    answer[key] = std::move(value);
    return answer;
  };
  const auto without = [](const char* key) {
    Json answer = goodLoginAnswer();
    answer.erase(key);
    return answer;
  };
  // std::nullopt removes the member from the nested user, while a value replaces it, so one helper
  // serves both kinds of damage.
  const auto withUser = [](const char* key, std::optional<Json> value) {
    Json answer = goodLoginAnswer();
    if (value) {
      answer["user"][key] = *value;
    } else {
      answer["user"].erase(key);
    }
    return answer;
  };
  // The rows cover required members that are missing, optional ones of the wrong type and a wrong
  // outer shape. The last wraps a valid answer in a list, so only the shape is at fault.
  const std::vector<Case> cases = {
      {"no access token", without("accessToken")},
      {"a numeric refresh token", with("refreshToken", 7)},
      {"a numeric token type", with("tokenType", 1)},
      {"an expiry as text", with("expiresIn", "900")},
      {"a fractional expiry", with("expiresIn", 900.5)},
      {"no user", without("user")},
      {"a user that is a list", with("user", Json::array())},
      {"a user without createdAt", withUser("createdAt", std::nullopt)},
      {"a user with a numeric lastLoginAt", withUser("lastLoginAt", 1709712000)},
      {"an answer that is a list", Json::array({goodLoginAnswer()})},
  };
  for (const Case& c : cases) {
    answerNextWith("POST", "/auth/login", c.answer);
    // The credentials are arbitrary, because the fault decides the answer.
    EXPECT_EQ(failureOf(api_->login(QStringLiteral("a@b"), QStringLiteral("p"))), UnknownFailure()) << c.what;
  }

  // Broken JSON cannot be expressed as a Json value, so this rule is built by hand instead of
  // through answerNextWith.
  FaultRule broken;
  broken.method = "POST";
  broken.path = "/auth/login";
  broken.malformed = true;
  backend_.addFault(broken);
  EXPECT_EQ(failureOf(api_->login(QStringLiteral("a@b"), QStringLiteral("p"))), UnknownFailure()) << "broken JSON";
}

TEST_F(AuthApiTest, RegisterSendsNamesOnlyWhenGiven) {
  toolkit::waitFor(api_->registerAccount(QStringLiteral("new@example.com"), QStringLiteral("Passw0rd!"),
                                         std::nullopt, std::nullopt));
  toolkit::waitFor(api_->registerAccount(QStringLiteral("named@example.com"), QStringLiteral("Passw0rd!"),
                                         QStringLiteral("Grace"), QStringLiteral("Hopper")));
  const auto sent = backend_.requestsTo("POST", "/auth/register");
  ASSERT_EQ(sent.size(), 2u);
  // The missing names must leave no trace in the body, not even as null members.
  EXPECT_EQ(sent[0].body, R"({"email":"new@example.com","password":"Passw0rd!"})");
  EXPECT_EQ(sent[1].body,
            R"({"email":"named@example.com","password":"Passw0rd!","firstName":"Grace","lastName":"Hopper"})");
}

TEST_F(AuthApiTest, ARegisteredAccountSignsInWithItsNamesOnceItsAddressIsVerified) {
  toolkit::waitFor(api_->registerAccount(QStringLiteral("grace@example.com"), QStringLiteral("Passw0rd!"),
                                         QStringLiteral("Grace"), std::nullopt));
  // The order matters: the same credentials are refused first and accepted after
  // markEmailVerified, so verification is the only thing that changed between the two attempts.
  EXPECT_EQ(failureOf(api_->login(QStringLiteral("grace@example.com"), QStringLiteral("Passw0rd!"))),
            PermissionFailure(QStringLiteral("Please verify your email address before signing in.")));
  backend_.markEmailVerified("grace@example.com");
  const LoginResult result =
      toolkit::waitFor(api_->login(QStringLiteral("grace@example.com"), QStringLiteral("Passw0rd!")));
  EXPECT_TRUE(result.user.emailVerified);
  EXPECT_EQ(result.user.firstName, QStringLiteral("Grace"));
  // The last name was never sent and must come back as absent, not as an empty string.
  EXPECT_EQ(result.user.lastName, std::nullopt);
}

// Two refusals with different failure types: the seeded address is already taken, and "Pw0rd" has
// 5 characters where the backend asks for 8.
TEST_F(AuthApiTest, RegisterFailuresCarryTheServersMessage) {
  EXPECT_EQ(failureOf(api_->registerAccount(QString::fromLatin1(TestbedBackend::kEmail), QStringLiteral("Passw0rd!"),
                                            std::nullopt, std::nullopt)),
            ServerFailure(QStringLiteral("An account with this email already exists.")));
  EXPECT_EQ(failureOf(api_->registerAccount(QStringLiteral("short@example.com"), QStringLiteral("Pw0rd"), std::nullopt,
                                            std::nullopt)),
            ValidationFailure(QStringLiteral("Password must be at least 8 characters.")));
}

TEST_F(AuthApiTest, ForgotPasswordSendsTheAddressWhetherOrNotItHasAnAccount) {
  // waitFor rethrows what the task throws, so an unknown address that led to an error would fail
  // the test here.
  toolkit::waitFor(api_->forgotPassword(QStringLiteral("nobody@example.com")));
  const auto sent = backend_.requestsTo("POST", "/auth/forgot-password");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"email":"nobody@example.com"})");
}

// A new account has no session yet: the resend goes without one as well.
TEST_F(AuthApiTest, ResendVerificationHasNoBodyWithOrWithoutASession) {
  EXPECT_EQ(failureOf(api_->resendVerification()), std::nullopt);
  storeSession();
  EXPECT_EQ(failureOf(api_->resendVerification()), std::nullopt);
  const auto sent = backend_.requestsTo("POST", "/auth/resend-verification");
  ASSERT_EQ(sent.size(), 2u);
  // The first request was made before storeSession, hence the empty authorization; the second was
  // made with a session stored and must still succeed without a body.
  EXPECT_EQ(sent[0].authorization, "");
  EXPECT_EQ(sent[1].body, "");
  EXPECT_EQ(sent[1].status, 200);
}

TEST_F(AuthApiTest, SignOutSwallowsEveryFailure) {
  FaultRule serverError;
  serverError.method = "POST";
  serverError.path = "/auth/logout";
  serverError.status = 500;
  serverError.times = 1;
  backend_.addFault(serverError);
  EXPECT_NO_THROW(toolkit::waitFor(api_->logout(QStringLiteral("r-1"))));
  // Shows that the fault was really served. Without this check the test would also pass if
  // sign-out had simply succeeded.
  EXPECT_EQ(backend_.requestsTo("POST", "/auth/logout").at(0).status, 500);

  // The second half covers a request that gets no answer at all, as opposed to one answered with
  // an error.
  goOffline();
  EXPECT_NO_THROW(toolkit::waitFor(api_->logout(QStringLiteral("r-1"))));
}

TEST_F(AuthApiTest, TheCurrentUserIsReadAndAMalformedOneIsAnUnexpectedError) {
  storeSession();
  EXPECT_EQ(toolkit::waitFor(api_->fetchCurrentUser()).email, TestbedBackend::kEmail);

  // A 200 answer whose user lacks `createdAt`, among other members, so the failure comes from
  // reading it.
  answerNextWith("GET", "/users/me", Json{{"id", "u-1"}, {"email", "ada@example.com"}});
  EXPECT_EQ(failureOf(api_->fetchCurrentUser()), UnknownFailure());
}

}  // namespace
}  // namespace morvane
