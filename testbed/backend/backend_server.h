#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "testbed/backend/accounts.h"
#include "testbed/backend/answer_holds.h"
#include "testbed/backend/command_line.h"
#include "testbed/backend/connection_table.h"
#include "testbed/backend/consent_records.h"
#include "testbed/backend/device_registry.h"
#include "testbed/backend/faults.h"
#include "testbed/backend/feature_settings.h"
#include "testbed/backend/request_log.h"
#include "testbed/backend/support_chats.h"
#include "testbed/backend/update_site.h"
#include "testbed/backend/speed_test_service.h"

namespace morvane::testbed {

struct BackendConfig {
  std::string signingKey;
  std::string tlsCertificateFile;
  std::string tlsKeyFile;
  std::vector<SeedUser> seedUsers;
};

// The stand-in backend: HTTPS on the loopback address, the API under
// /api/v1 (and beside it the web site's legal pages and the speed-test
// service), every API request's signature checked before anything else, then
// the scripted faults, then the endpoint, then any hold on its answer. The
// control endpoints under /testbed script faults and holds, set the feature
// flags answered and read what was received.
class BackendServer {
 public:
  // Where the update site serves the installer.
  static constexpr const char* kInstallerPath = "/downloads/MorvaneVPN-Setup.exe";
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit BackendServer(BackendConfig config);

  // Binds 127.0.0.1:port (0 picks one) and returns the port; throws.
  int bind(int port);
  std::string baseUrl() const;
  // Serves until stop(), and returns at once when stop() came first.
  void listen();
  // From any thread, also before listen() has begun to serve.
  void stop();

 private:
  enum class Method { Get, Post, Patch, Delete };

  // An API endpoint at `pattern` below /api/v1.
  void api(Method method, const std::string& pattern, Handler handler);

  void addAuthRoutes();
  void addUserRoutes();
  void addAccountRoutes();
  void addConnectionRoutes();
  void addLocationRoutes();
  void addSettingsRoutes();
  void addConsentRoutes();
  void addSupportChatRoutes();
  void addWebsiteRoutes();
  void addUpdateSiteRoutes();
  void addSpeedTestRoutes();
  void addControlRoutes();
  void addUnknownApiRoutes();

  bool signatureHolds(const httplib::Request& request) const;
  // The account of the request's bearer token, or none.
  std::optional<Account> bearerAccount(const httplib::Request& request) const;
  std::optional<Caller> bearerCaller(const httplib::Request& request) const;
  void record(const httplib::Request& request, const httplib::Response& response);

  BackendConfig config_;
  httplib::SSLServer server_;
  std::atomic<bool> listening_{false};
  std::atomic<bool> stopRequested_{false};
  Accounts accounts_;
  DeviceRegistry devices_;
  ConnectionTable connections_;
  ConsentRecords consents_;
  SupportChats chats_;
  Faults faults_;
  AnswerHolds holds_;
  FeatureSettings features_;
  RequestLog log_;
  UpdateSite updates_;
  SpeedTestService speedTest_;
  int port_ = 0;
};

// JSON answers.
void sendJson(httplib::Response& response, int status, const nlohmann::ordered_json& body);
void sendError(httplib::Response& response, int status, const std::string& code, const std::string& message);
// The answer to a request without a valid access token.
void sendUnauthorized(httplib::Response& response);
// The request's body as a JSON object, or none.
std::optional<nlohmann::ordered_json> jsonObjectBody(const httplib::Request& request);

}  // namespace morvane::testbed
