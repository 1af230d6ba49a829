/*
 * Runs the sign-in state holder against a testbed backend and an in-memory secure store, and
 * compares the exact list of states that its events produce. In the usual path run() empties the
 * recorded list, adds one event, spins the event loop until no handler is left, and returns what
 * the listener recorded. The holder's own state is carried from one event to the next within a
 * test, so the order of events matters.
 */
#include "app/auth/auth_bloc.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMap>
#include <ostream>
#include <string>
#include <vector>

#include "app/auth/auth_test_fixture.h"

namespace morvane {

// Readable failure output for the states that carry values.
void PrintTo(const Authenticated& state, std::ostream* out) {
  *out << "Authenticated(" << state.user.email.toStdString() << ")";
}
void PrintTo(const AuthError& state, std::ostream* out) { *out << "AuthError(" << state.message.toStdString() << ")"; }

namespace {

using testbed::FaultRule;
using testbed::TestbedBackend;
using States = std::vector<AuthState>;

class AuthBlocTest : public AuthBackendTest {
 protected:
  AuthBlocTest() { makeBloc(); }

  // A holder keeps the repository it was built with, so this has to be called again after
  // goOffline() has replaced repository_. Otherwise the events would still go through the old
  // client.
  void makeBloc() {
    bloc_ = std::make_shared<AuthBloc>(repository_);
    states_.clear();
    subscription_ = bloc_->listen([this](const AuthState& state) { states_.push_back(state); });
  }

  // Runs the event loop until no handler of the holder runs any more: each
  // running handler holds a reference to it.
  void runUntilIdle() {
    while (bloc_.use_count() > 1) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  States run(const AuthEvent& event) {
    states_.clear();
    bloc_->add(event);
    runUntilIdle();
    return states_;
  }

  // Stores the tokens directly and fetches the user through the repository. The session stays in
  // the store afterwards, and the first row of the handler test depends on that.
  User seededUser() {
    storeSession();
    auto user = toolkit::waitFor(repository_->restoreSession());
    EXPECT_TRUE(user);
    return *user;
  }

  // Must stay the only lasting reference, since runUntilIdle() takes a use count above one as a
  // handler that is still running. A second copy kept in a test would make it wait forever.
  std::shared_ptr<AuthBloc> bloc_;
  States states_;
  // Declared last so that it is destroyed first, before the list its callback writes to and before
  // the holder.
  StateSubscription subscription_;
};

TEST_F(AuthBlocTest, StartsInAuthInitial) { EXPECT_EQ(bloc_->state(), AuthState(AuthInitial{})); }

TEST_F(AuthBlocTest, EveryHandlerEmitsLoadingFirstThenItsResult) {
  const QString email = QString::fromLatin1(TestbedBackend::kEmail);
  const QString password = QString::fromLatin1(TestbedBackend::kPassword);
  const User user = seededUser();
  struct Case {
    const char* what;
    AuthEvent event;
    AuthState result;
  };
  // One holder and one backend serve all rows, so their order counts. "sign-up again" needs the
  // account made by the row before it, and the two "signed out" rows need the sign-out above them.
  const std::vector<Case> cases = {
      {"session check", CheckSessionRequested{}, Authenticated{user}},
      {"sign-in", LoginRequested{email, password}, Authenticated{user}},
      {"wrong password", LoginRequested{email, QStringLiteral("wrong")},
       AuthError{QStringLiteral("Invalid email or password.")}},
      {"sign-up", RegisterRequested{QStringLiteral("new@example.com"), QStringLiteral("Passw0rd!"), std::nullopt,
                                    QStringLiteral("Hopper")},
       RegistrationSucceeded{}},
      {"sign-up again", RegisterRequested{QStringLiteral("new@example.com"), QStringLiteral("Passw0rd!"), std::nullopt,
                                          std::nullopt},
       AuthError{QStringLiteral("An account with this email already exists.")}},
      {"reset", ForgotPasswordRequested{email}, PasswordResetEmailSent{}},
      {"reset without address", ForgotPasswordRequested{QString()},
       AuthError{QStringLiteral("A valid email address is required.")}},
      {"resend", ResendVerificationRequested{}, VerificationEmailSent{}},
      {"sign-out", LogoutRequested{}, Unauthenticated{}},
      {"resend signed out", ResendVerificationRequested{}, VerificationEmailSent{}},
      {"session check signed out", CheckSessionRequested{}, Unauthenticated{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.event), (States{AuthLoading{}, c.result})) << c.what;
  }
}

TEST_F(AuthBlocTest, AResendThatCannotReachTheBackendShowsTheNetworkError) {
  goOffline();
  makeBloc();
  EXPECT_EQ(run(ResendVerificationRequested{}),
            (States{AuthLoading{}, AuthError{QStringLiteral("Network error. Check your connection.")}}));
}

TEST_F(AuthBlocTest, ARepeatedEqualStateIsDeliveredOnce) {
  const LoginRequested wrong{QString::fromLatin1(TestbedBackend::kEmail), QStringLiteral("wrong")};
  states_.clear();
  // The two handlers overlap: the first is still waiting for its answer when the second starts.
  // The holder is given loading, loading, error, error, and the listener hears only loading,
  // error, although two requests went out.
  bloc_->add(wrong);
  bloc_->add(wrong);
  runUntilIdle();
  EXPECT_EQ(requestCount("POST", "/auth/login"), 2u);
  EXPECT_EQ(states_, (States{AuthLoading{}, AuthError{QStringLiteral("Invalid email or password.")}}));

  // After another state in between, the same state is delivered again.
  EXPECT_EQ(run(wrong), (States{AuthLoading{}, AuthError{QStringLiteral("Invalid email or password.")}}));
}

TEST_F(AuthBlocTest, ASessionCheckThatFailsGivesUnauthenticatedAndKeepsTheTokens) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  // "offline" comes last because it replaces the client and the holder for the rest of the test.
  // The server error is limited to one answer by its times value.
  const std::vector<Case> cases = {
      {"no token", [this] { storage_->entries.remove(QStringLiteral("access_token")); }},
      {"expired session",
       [this] {
         backend_.revokeAccessTokens();
         storage_->entries.insert(QStringLiteral("refresh_token"), QStringLiteral("no-longer-valid"));
       }},
      {"server error",
       [this] {
         FaultRule fault;
         fault.method = "GET";
         fault.path = "/users/me";
         fault.status = 503;
         fault.times = 1;
         backend_.addFault(fault);
       }},
      {"offline",
       [this] {
         goOffline();
         makeBloc();
       }},
  };
  for (const Case& c : cases) {
    storeSession();
    c.arrange();
    // Copied after arrange(), so the comparison below covers only what the session check itself
    // changes, not what the row set up.
    const QMap<QString, QString> before = storage_->entries;
    EXPECT_EQ(run(CheckSessionRequested{}), (States{AuthLoading{}, Unauthenticated{}})) << c.what;
    EXPECT_EQ(storage_->entries, before) << c.what;
  }
}

TEST_F(AuthBlocTest, ASignOutStartedOnAClosingRouteRunsToItsEnd) {
  storeSession();
  seedCachedUser();

  // The handler runs up to its first wait inside add(), so AuthLoading is recorded before close().
  // The weak pointer then watches the holder without keeping it alive, and its expiry marks the
  // end of the handler.
  bloc_->add(LogoutRequested{});
  bloc_->close();
  const std::weak_ptr<AuthBloc> closed = bloc_;
  bloc_.reset();
  ASSERT_FALSE(closed.expired()) << "the handler awaits the sign-out request and holds the holder";
  while (!closed.expired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

  // Unauthenticated is missing because the holder was already closed when the sign-out finished.
  // The checks below show that the work itself still ran.
  EXPECT_EQ(states_, (States{AuthLoading{}}));
  EXPECT_EQ(backend_.requestsTo("POST", "/auth/logout").at(0).status, 200);
  EXPECT_TRUE(storage_->entries.isEmpty());
  EXPECT_EQ(cachedUser(), std::nullopt);
}

TEST_F(AuthBlocTest, AMalformedSignInAnswerIsShownAsAnUnexpectedError) {
  FaultRule fault;
  fault.method = "POST";
  fault.path = "/auth/login";
  fault.status = 200;
  // Both tokens are there but the user is not, so the sign-in fails on reading the answer and not
  // on its status. The repository stores tokens only after the whole answer was read, hence the
  // empty store.
  fault.body = nlohmann::ordered_json{{"accessToken", "a.b.c"}, {"refreshToken", "r"}};
  backend_.addFault(fault);
  EXPECT_EQ(run(LoginRequested{QStringLiteral("a@b"), QStringLiteral("p")}),
            (States{AuthLoading{}, AuthError{QStringLiteral("An unexpected error occurred.")}}));
  EXPECT_TRUE(storage_->entries.isEmpty());
}

}  // namespace
}  // namespace morvane
