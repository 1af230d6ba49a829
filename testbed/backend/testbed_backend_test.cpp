/*
 * Tests the testbed backend itself, so that tests built on it can rely on its behaviour. Most
 * cases send requests through a signing client, script the backend through its control calls and
 * compare statuses, bodies or recorded state. Two go around that client with plain TLS
 * connections, one to be refused for lacking a signature and one to fetch the public pages. The
 * lifetime test stands apart from the fixture because it needs a process of its own that can be
 * killed.
 */
#include "testbed/backend/testbed_backend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "testbed/backend/crypto.h"
#include "testbed/backend/signed_test_client.h"

namespace morvane::testbed {
namespace {

using Json = nlohmann::json;

// GoogleTest makes a new fixture object for each test, so each one starts a fresh process and no
// sessions, faults or records carry over. client_ is built from backend_ and must stay below it.
class TestbedBackendTest : public testing::Test {
 protected:
  TestbedBackend backend_;
  SignedClient client_{backend_};
};

// Opens a bare TCP connection without a TLS handshake, which is enough to tell whether something
// still listens on the port.
bool acceptsConnections(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return connected;
}

// A test process that crashes runs no destructor: its backend must not live
// on, or ctest would wait for the output the backend still holds.
TEST(TestbedBackendLifetime, ABackendStopsWhenTheProcessThatStartedItDies) {
  int portPipe[2];
  ASSERT_EQ(::pipe(portPipe), 0);
  // The backend has to be started by a process that can die, so the child creates it and passes
  // the port back through the pipe.
  const pid_t starter = ::fork();
  ASSERT_GE(starter, 0);
  if (starter == 0) {
    ::close(portPipe[0]);
    const TestbedBackend backend;
    const int port = backend.port();
    // _exit() leaves without running destructors or the rest of the test run in the child. On
    // success the child kills itself with SIGKILL, which cannot be caught, so ~TestbedBackend()
    // does not run and only the lifeline can end the backend.
    if (::write(portPipe[1], &port, sizeof port) != sizeof port) ::_exit(1);
    ::raise(SIGKILL);
  }
  ::close(portPipe[1]);
  int port = 0;
  const ssize_t got = ::read(portPipe[0], &port, sizeof port);
  ::close(portPipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(starter, &status, 0), starter);
  // Without this check a starter that failed early would leave port at 0, nothing would accept a
  // connection there, and the test would pass without having had a backend.
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof port)) << "the starter never had a backend";
  // Death by signal shows that the starter did not leave in an orderly way, which could have
  // stopped the backend by other means.
  ASSERT_TRUE(WIFSIGNALED(status));

  // The backend notices the closed lifeline in its own time, so the port is polled every 20 ms for
  // up to 30 s.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (acceptsConnections(port) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(acceptsConnections(port)) << "the backend outlived the process that started it";
}

TEST_F(TestbedBackendTest, StartsWithItsOwnKeyAndPinnedCertificate) {
  EXPECT_EQ(backend_.baseUrl(), "https://127.0.0.1:" + std::to_string(backend_.port()) + "/api/v1");
  // 64 bytes of key give 128 hexadecimal characters; a SHA-256 digest of 32 bytes gives 64.
  EXPECT_EQ(backend_.signingKey().size(), 128u);
  EXPECT_EQ(backend_.certificatePin().size(), 64u);
}

TEST_F(TestbedBackendTest, SignsInAndServesTheAccount) {
  const auto login = client_.send(
      "POST", "/auth/login", Json{{"identifier", TestbedBackend::kEmail}, {"password", TestbedBackend::kPassword}}.dump());
  ASSERT_TRUE(login);
  ASSERT_EQ(login->status, 200) << login->body;
  const Json answer = Json::parse(login->body);
  EXPECT_EQ(answer["tokenType"], "Bearer");
  EXPECT_EQ(answer["user"]["email"], TestbedBackend::kEmail);

  const auto me = client_.send("GET", "/users/me", {}, answer["accessToken"]);
  ASSERT_TRUE(me);
  EXPECT_EQ(me->status, 200);
  // The token from the sign-in must lead to the same account that the sign-in answer described.
  EXPECT_EQ(Json::parse(me->body)["id"], answer["user"]["id"]);

  const auto wrong = client_.send("POST", "/auth/login",
                                  Json{{"identifier", TestbedBackend::kEmail}, {"password", "nope"}}.dump());
  EXPECT_EQ(wrong->status, 401);
}

TEST_F(TestbedBackendTest, RefusesMissingAndWrongSignatures) {
  EXPECT_EQ(client_.send("GET", "/settings/features", {}, {}, true)->status, 403);
  httplib::SSLClient unsigned_client("127.0.0.1", backend_.port());
  // This client was not given the self-signed certificate, so verification would end the handshake
  // before any status came back. The test is about the signature alone.
  unsigned_client.enable_server_certificate_verification(false);
  EXPECT_EQ(unsigned_client.Get("/api/v1/settings/features")->status, 403);
  EXPECT_EQ(client_.send("GET", "/settings/features")->status, 200);
  // A signed request for an unknown path gets 404, so the 403s above come from the signature
  // check.
  EXPECT_EQ(client_.send("GET", "/no/such/endpoint")->status, 404);
}

TEST_F(TestbedBackendTest, RefreshTokensAreUsedOnce) {
  const TokenPair pair = backend_.mintTokens();
  const auto first = client_.send("POST", "/auth/refresh", Json{{"refreshToken", pair.refreshToken}}.dump());
  ASSERT_EQ(first->status, 200);
  // A refresh hands out a new refresh token, and the old one is then refused with 401.
  EXPECT_NE(Json::parse(first->body)["refreshToken"], pair.refreshToken);
  EXPECT_EQ(client_.send("POST", "/auth/refresh", Json{{"refreshToken", pair.refreshToken}}.dump())->status, 401);
}

TEST_F(TestbedBackendTest, ASignOutWithAUsedRefreshTokenEndsTheSessionUnlessTheTestSaysOtherwise) {
  // Both settings run against the same backend. The first pass must end with no session left, or
  // the count of 1 expected in the second would be 2.
  for (const bool usedTokensSignOut : {true, false}) {
    SCOPED_TRACE(usedTokensSignOut);
    backend_.setUsedRefreshTokensSignOut(usedTokensSignOut);
    const TokenPair pair = backend_.mintTokens();
    const auto refreshed = client_.send("POST", "/auth/refresh", Json{{"refreshToken", pair.refreshToken}}.dump());
    ASSERT_EQ(refreshed->status, 200);
    ASSERT_EQ(backend_.sessionCount(), 1);
    EXPECT_EQ(client_.send("POST", "/auth/logout", Json{{"refreshToken", pair.refreshToken}}.dump())->status, 200);
    // The sign-out answers 200 under either setting, so only the session count tells them apart: 0
    // when a used token still ends the session, 1 when it does not.
    EXPECT_EQ(backend_.sessionCount(), usedTokensSignOut ? 0 : 1);
    // The newest token ends the session under both settings. In the first pass the session is
    // already gone, and the answer is still 200.
    const std::string rotated = Json::parse(refreshed->body)["refreshToken"];
    EXPECT_EQ(client_.send("POST", "/auth/logout", Json{{"refreshToken", rotated}}.dump())->status, 200);
    EXPECT_EQ(backend_.sessionCount(), 0);
  }
}

TEST_F(TestbedBackendTest, ExpiredAndRevokedAccessTokensAreRefused) {
  // A lifetime of -1 second makes a token that is expired from the start, so no waiting is needed.
  EXPECT_EQ(client_.send("GET", "/users/me", {}, backend_.mintTokens(TestbedBackend::kEmail,
                                                                      std::chrono::seconds(-1)).accessToken)
                ->status,
            401);
  const TokenPair pair = backend_.mintTokens();
  EXPECT_EQ(client_.send("GET", "/users/me", {}, pair.accessToken)->status, 200);
  backend_.revokeAccessTokens();
  EXPECT_EQ(client_.send("GET", "/users/me", {}, pair.accessToken)->status, 401);
  // Revoking reaches only tokens issued before it; one minted afterwards works.
  EXPECT_EQ(client_.send("GET", "/users/me", {}, backend_.mintTokens().accessToken)->status, 200);
}

TEST_F(TestbedBackendTest, ScriptedFaultsAnswerInPlaceOfTheEndpoint) {
  FaultRule fault;
  fault.method = "GET";
  fault.path = "/settings/features";
  fault.status = 503;
  fault.body = nlohmann::ordered_json{{"message", "down"}};
  // The rule is used up by the first request, so the second reaches the endpoint and gets 200.
  fault.times = 1;
  backend_.addFault(fault);
  const auto faulted = client_.send("GET", "/settings/features");
  EXPECT_EQ(faulted->status, 503);
  EXPECT_EQ(faulted->body, R"({"message":"down"})");
  EXPECT_EQ(client_.send("GET", "/settings/features")->status, 200);

  // No method is set here, and the rule still applies to a GET.
  FaultRule broken;
  broken.path = "/settings/features";
  broken.malformed = true;
  backend_.addFault(broken);
  // With exceptions turned off, parse() returns a discarded value for text that is not JSON.
  EXPECT_TRUE(Json::parse(client_.send("GET", "/settings/features")->body, nullptr, false).is_discarded());
  backend_.clearFaults();
  EXPECT_EQ(client_.send("GET", "/settings/features")->body, "{}");
}

TEST_F(TestbedBackendTest, AHeldAnswerWaitsAfterTheEndpointActed) {
  const TokenPair pair = backend_.mintTokens();
  backend_.holdNextAnswer("POST", "/auth/refresh");
  int refreshedStatus = 0;
  // The held request blocks its sender, so it runs on a thread with a client of its own while the
  // main thread goes on using client_. The loop below waits until the backend reports the answer
  // as held, which proves that the endpoint has acted.
  std::thread inFlight([&] {
    SignedClient own(backend_);
    const auto refreshed = own.send("POST", "/auth/refresh", Json{{"refreshToken", pair.refreshToken}}.dump());
    if (refreshed) refreshedStatus = refreshed->status;
  });
  while (backend_.heldAnswerCount() != 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  // The refresh token is spent although its answer has not gone out.
  EXPECT_EQ(client_.send("POST", "/auth/refresh", Json{{"refreshToken", pair.refreshToken}}.dump())->status, 401);
  // Must come before join(): the thread ends only once its answer arrives. refreshedStatus is read
  // after the join, so the two threads never touch it at once.
  backend_.releaseHeldAnswers();
  inFlight.join();
  EXPECT_EQ(refreshedStatus, 200);
  EXPECT_EQ(backend_.heldAnswerCount(), 0);
}

TEST_F(TestbedBackendTest, AnswersTheFeatureFlagsATestSetInTheirOrder) {
  EXPECT_EQ(client_.send("GET", "/settings/features")->body, "{}");

  // The names are deliberately out of alphabetical order. A plain nlohmann::json would sort them
  // to alpha, killSwitch, zeta, and the comparison of the raw body would fail.
  backend_.setFeatureFlags(nlohmann::ordered_json{{"zeta", false}, {"killSwitch", false}, {"alpha", "on"}});
  const auto answer = client_.send("GET", "/settings/features");
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(answer->body, R"({"zeta":false,"killSwitch":false,"alpha":"on"})");

  // The backend refuses an array, control() turns that status into an exception, and the flags set
  // earlier stay in force.
  EXPECT_THROW(backend_.setFeatureFlags(nlohmann::ordered_json::array({"killSwitch"})), std::runtime_error);
  EXPECT_EQ(client_.send("GET", "/settings/features")->body, R"({"zeta":false,"killSwitch":false,"alpha":"on"})");
}

TEST_F(TestbedBackendTest, RecordsWhatItReceived) {
  // Milliseconds since the epoch from the system clock, to match answeredAtMs. Both processes run
  // on one machine, so the recorded time must fall between the two readings taken around the
  // request.
  const auto now = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const std::int64_t before = now();
  client_.send("POST", "/auth/refresh?x=1", R"({"refreshToken":"r"})");
  const std::int64_t after = now();
  // The lookup goes by the path without prefix or query, while target keeps both: "/auth/refresh"
  // finds the request recorded as "/api/v1/auth/refresh?x=1".
  const auto recorded = backend_.requestsTo("POST", "/auth/refresh");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_GE(recorded[0].answeredAtMs, before);
  EXPECT_LE(recorded[0].answeredAtMs, after);
  EXPECT_EQ(recorded[0].target, "/api/v1/auth/refresh?x=1");
  EXPECT_EQ(recorded[0].body, R"({"refreshToken":"r"})");
  // "r" is no valid refresh token. Refused requests are recorded too, with the status they got.
  EXPECT_EQ(recorded[0].status, 401);
  EXPECT_EQ(recorded[0].signature.size(), 64u);
  backend_.clearRequests();
  EXPECT_TRUE(backend_.requests().empty());
}

TEST_F(TestbedBackendTest, AccountRequestsWithBadBodiesOrUnknownIdsGetTheServicesStatuses) {
  const std::string token = backend_.mintTokens().accessToken;
  struct Case {
    const char* method;
    const char* path;
    // A std::string and not a pointer, because one of the bodies is put together from kPassword at
    // run time.
    std::string body;
    int status;
  };
  // The rows run in order against one account, and the order counts. The refused password changes
  // and deletions must leave the account usable for the rows after them. The last two share the
  // fingerprint "f": the first registers the device and gets 201, the second finds it known and
  // gets 200. A wrong password gives 403, while a malformed body or an unacceptable new password
  // gives 422.
  const std::vector<Case> cases = {
      {"POST", "/devices", "{}", 422},
      {"POST", "/devices", R"({"name":"Desk","fingerprint":7,"platform":"linux"})", 422},
      {"POST", "/devices", R"({"name":"Desk","fingerprint":"f","platform":"linux","appVersion":1})", 422},
      {"POST", "/users/me/change-password", "not json", 422},
      {"POST", "/users/me/change-password", R"({"currentPassword":1,"newPassword":"Good-Pass-1"})", 422},
      {"POST", "/users/me/change-password", std::string(R"({"currentPassword":")") + TestbedBackend::kPassword +
                                                 R"(","newPassword":"alllowercase1"})", 422},
      {"POST", "/users/me/change-password", R"({"currentPassword":"wrong","newPassword":"Good-Pass-1"})", 403},
      {"DELETE", "/users/me", "{}", 422},
      {"DELETE", "/users/me", R"({"password":"wrong"})", 403},
      {"PATCH", "/users/me", R"({"firstName":3})", 422},
      {"PATCH", "/users/me", R"({"username":""})", 422},
      {"DELETE", "/sessions/no-such-session", "", 404},
      {"DELETE", "/devices/no-such-device", "", 404},
      {"POST", "/devices", R"({"name":"Desk","fingerprint":"f","platform":"linux"})", 201},
      {"POST", "/devices", R"({"name":"Desk 2","fingerprint":"f","platform":"linux"})", 200},
  };
  for (const Case& c : cases) {
    const auto answer = client_.send(c.method, c.path, c.body, token);
    ASSERT_TRUE(answer) << c.path;
    EXPECT_EQ(answer->status, c.status) << c.method << " " << c.path << " " << c.body;
  }
  EXPECT_EQ(client_.send("GET", "/sessions")->status, 401);
  EXPECT_EQ(client_.send("GET", "/devices")->status, 401);
}

TEST_F(TestbedBackendTest, RecordsEachAccountsConsentsAndRefusesTheOnesATestNames) {
  const std::string token = backend_.mintTokens().accessToken;
  // One refusal by default: the first privacy_policy report gets 500, and the same report sent
  // again gets 201.
  backend_.refuseConsents("privacy_policy");
  struct Case {
    std::string body;
    int status;
  };
  const std::vector<Case> cases = {
      {R"({"consentType":"terms_of_service","granted":true,"version":"2026-06"})", 201},
      {R"({"consentType":"privacy_policy","granted":true,"version":"2026-06"})", 500},
      {R"({"consentType":"privacy_policy","granted":true,"version":"2026-06"})", 201},
      {R"({"consentType":"analytics","granted":false,"version":"2026-06"})", 201},
      {R"({"consentType":"marketing","granted":true,"version":"2026-06"})", 422},
      {R"({"consentType":"analytics","granted":"yes","version":"2026-06"})", 422},
      {R"({"consentType":"analytics","granted":true})", 422},
  };
  for (const Case& c : cases) {
    const auto answer = client_.send("POST", "/users/me/consents", c.body, token);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status) << c.body;
  }
  EXPECT_EQ(client_.send("POST", "/users/me/consents", cases[0].body)->status, 401);
  // Only the three reports answered with 201 appear, in the order they were accepted. Had the
  // refused privacy_policy report been stored as well, there would be four.
  EXPECT_EQ(backend_.consentsOf(), (std::vector<ConsentRecord>{{"terms_of_service", true, "2026-06"},
                                                              {"privacy_policy", true, "2026-06"},
                                                              {"analytics", false, "2026-06"}}));
}

TEST_F(TestbedBackendTest, ANewAccountSignsInOnlyOnceItsAddressIsVerified) {
  const std::string email = "grace@example.com";
  const std::string password = "Cobol-1959";
  const Json credentials = {{"identifier", email}, {"password", password}};
  ASSERT_EQ(client_.send("POST", "/auth/register", Json{{"email", email}, {"password", password}}.dump())->status,
            201);
  // Without a session the resend cannot know the address, and says it was sent.
  EXPECT_EQ(client_.send("POST", "/auth/resend-verification")->status, 200);
  // A token that is present but invalid is refused, unlike no token at all.
  EXPECT_EQ(client_.send("POST", "/auth/resend-verification", {}, "not-a-token")->status, 401);

  // The password is right, so the status is 403 with a code the client can act on, not the 401 of
  // a wrong password.
  const auto refused = client_.send("POST", "/auth/login", credentials.dump());
  EXPECT_EQ(refused->status, 403);
  EXPECT_EQ(Json::parse(refused->body)["error"]["code"], "EMAIL_NOT_VERIFIED");

  backend_.markEmailVerified(email);
  const auto login = client_.send("POST", "/auth/login", credentials.dump());
  ASSERT_EQ(login->status, 200) << login->body;
  EXPECT_EQ(Json::parse(login->body)["user"]["emailVerified"], true);
  // An address nobody registered is refused by the backend, which control() reports as an
  // exception.
  EXPECT_THROW(backend_.markEmailVerified("nobody@example.com"), std::runtime_error);
}

TEST_F(TestbedBackendTest, ServesTheWebSitesLegalPages) {
  // A plain client without signatures, as a browser would be: these pages lie outside /api/v1. It
  // does verify the certificate, with the backend's own file as the authority.
  httplib::SSLClient site("127.0.0.1", backend_.port());
  site.set_ca_cert_path(backend_.certificateFile().c_str());
  site.enable_server_certificate_verification(true);
  for (const char* path : {"/legal/terms", "/legal/privacy"}) {
    const auto page = site.Get(path);
    ASSERT_TRUE(page) << path;
    EXPECT_EQ(page->status, 200) << path;
    // Only the start is compared, so a suffix such as "; charset=utf-8" is accepted.
    EXPECT_EQ(page->get_header_value("Content-Type").rfind("text/html", 0), 0u) << path;
  }
}

}  // namespace
}  // namespace morvane::testbed
