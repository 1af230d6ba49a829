#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "testbed/backend/accounts.h"
#include "testbed/backend/command_line.h"
#include "testbed/backend/consent_records.h"
#include "testbed/backend/faults.h"
#include "testbed/backend/request_log.h"
#include "testbed/backend/self_signed_certificate.h"
#include "testbed/backend/speed_test_service.h"

namespace morvane::testbed {

// A running `morvane-backend` for one test: its own temporary folder with a
// fresh signing key and a self-signed certificate, the process started on a
// free port and stopped when this object goes. The control calls script
// faults and read what the backend received; they block and throw
// std::runtime_error on failure.
//
//   TestbedBackend backend;
//   backend.addFault({.method = "GET", .path = "/users/me", .status = 500});
//   ... point the client at backend.baseUrl(), pin backend.certificatePin() ...
//   EXPECT_EQ(backend.requestsTo("GET", "/users/me").size(), 1u);
class TestbedBackend {
 public:
  static constexpr const char* kEmail = "ada@example.com";
  static constexpr const char* kPassword = "Analytical-Engine-1843";

  struct Options {
    std::vector<SeedUser> seedUsers = {{kEmail, kPassword}};
  };

  TestbedBackend();
  explicit TestbedBackend(Options options);
  ~TestbedBackend();
  TestbedBackend(const TestbedBackend&) = delete;
  TestbedBackend& operator=(const TestbedBackend&) = delete;

  // "https://127.0.0.1:PORT/api/v1"
  const std::string& baseUrl() const { return baseUrl_; }
  int port() const { return port_; }
  // The 128 hexadecimal characters both sides sign with.
  const std::string& signingKey() const { return signingKey_; }
  // The SHA-256 pin of the server's certificate.
  const std::string& certificatePin() const { return certificate_.sha256; }
  const std::string& certificateFile() const { return certificate_.certificateFile; }

  void addFault(const FaultRule& fault);
  void clearFaults();

  // The next request to the endpoint (path below /api/v1) is handled as
  // usual, but its answer waits until releaseHeldAnswers(): the backend has
  // acted on it while the client still waits.
  void holdNextAnswer(const std::string& method, const std::string& path);
  // How many answers wait right now.
  int heldAnswerCount() const;
  void releaseHeldAnswers();

  // The JSON object GET /settings/features answers from now on, members in
  // its order; the backend refuses anything but an object.
  void setFeatureFlags(const nlohmann::ordered_json& flags);

  // Every API request answered so far, in order; or only those of one
  // endpoint (path below /api/v1).
  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requestsTo(const std::string& method, const std::string& path) const;
  void clearRequests();

  // A token pair for a seeded account; the access token expires after
  // `expiresIn`, or after the backend's current lifetime.
  TokenPair mintTokens(const std::string& email = kEmail,
                       std::optional<std::chrono::seconds> expiresIn = std::nullopt);
  void setAccessTokenLifetime(std::chrono::seconds lifetime);
  // Every access token issued so far is refused from now on.
  void revokeAccessTokens();
  // False: a refresh token already used for a refresh signs nothing out from
  // now on, as on a server that keeps only a session's newest token valid.
  void setUsedRefreshTokensSignOut(bool signOut);
  // How many live sessions the account has.
  int sessionCount(const std::string& email = kEmail) const;

  // How many connections an account may hold at once (1 until set); a
  // connect beyond that is refused as already connected.
  void setConnectionLimit(int limit);
  // The ids of every server connection that exists, oldest first.
  std::vector<std::string> connectionIds() const;

  // The address of a registered account counts as verified from now on.
  void markEmailVerified(const std::string& email);

  // The consents the account reported so far, in order.
  std::vector<ConsentRecord> consentsOf(const std::string& email = kEmail) const;
  // The next `times` reports of that consent type fail with status 500.
  void refuseConsents(const std::string& consentType, int times = 1);

  // What GET /locations answers from now on, as it is (any JSON value).
  void setLocations(const nlohmann::ordered_json& body);

  // The support desk: whether agents are available and how many wait; the
  // account's conversation status and place in the queue; a message from
  // support (an agent's unless told) added to the account's conversation.
  void setChatAgents(bool online, int queueDepth = 0);
  void setChatQueue(const std::string& status, int position, const std::string& email = kEmail);
  void addChatReply(const std::string& body, const std::string& senderType = "agent",
                    const std::string& email = kEmail);
  // The update site's settings (see UpdateSite::fromJson), e.g.
  // {"manifest": "{...}", "installerFile": "/path"}.
  void setUpdateSite(const nlohmann::ordered_json& settings);
  // How many times the manifest and the installer were asked for so far.
  int manifestRequests() const;
  int installerRequests() const;
  // The speed-test service's limits from now on (JSON forms of
  // TransferLimits; {} for none); its counts start again.
  void setSpeedTestLimits(const nlohmann::json& download, const nlohmann::json& upload);
  TransferCounts speedTestCounts() const;

 private:
  void start(const Options& options);
  void stop();
  std::string control(const std::string& method, const std::string& path, const std::string& body = {}) const;

  std::string directory_;
  SelfSignedCertificate certificate_;
  std::string signingKey_;
  pid_t pid_ = -1;
  // The write end of the backend's standard input: when the test process
  // dies, the backend reads its end and stops instead of living on, holding
  // the output ctest waits for.
  int lifeline_ = -1;
  int port_ = 0;
  std::string baseUrl_;
};

}  // namespace morvane::testbed
