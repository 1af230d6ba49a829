/*
 * Builds the HTTPS server, registers the routes and wraps API handlers in the shared checks. The
 * order of use is constructor, bind(), then listen(), which blocks until stop() is called from
 * another thread; baseUrl() has a usable port only after bind(). An API request passes through the
 * wrapper made by api(), is recorded just before its answer is written, and is reported to the
 * faults once the answer is out. Routes registered directly on server_ skip the wrapper.
 */
#include "testbed/backend/backend_server.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "testbed/backend/crypto.h"

namespace morvane::testbed {
namespace {

const std::string kApiPrefix = "/api/v1";

// The slash in the second test keeps lookalikes out: "/api/v1" and "/api/v1/users" match,
// "/api/v10" does not.
bool isApiPath(const std::string& path) {
  return path == kApiPrefix || path.rfind(kApiPrefix + "/", 0) == 0;
}

std::string upper(std::string text) {
  // toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void sendJson(httplib::Response& response, int status, const nlohmann::ordered_json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void sendError(httplib::Response& response, int status, const std::string& code, const std::string& message) {
  // The nested braces become objects, for example {"error":{"code":"NOT_FOUND","message":"Not
  // found."}}.
  sendJson(response, status, {{"error", {{"code", code}, {"message", message}}}});
}

void sendUnauthorized(httplib::Response& response) {
  sendError(response, 401, "UNAUTHORIZED", "Authentication required.");
}

std::optional<nlohmann::ordered_json> jsonObjectBody(const httplib::Request& request) {
  // The false turns exceptions off, so bad JSON, an empty body included, yields a discarded value.
  // Valid JSON that is no object, such as [1], is refused by the second test.
  auto body = nlohmann::ordered_json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  return body;
}

// Members are initialized in the order the class declares them. config_ has to stay declared
// before server_ and accounts_, since both read it after the argument was moved into it.
BackendServer::BackendServer(BackendConfig config)
    : config_(std::move(config)),
      server_(config_.tlsCertificateFile.c_str(), config_.tlsKeyFile.c_str()),
      accounts_(config_.seedUsers) {
  if (!server_.is_valid()) throw std::runtime_error("cannot load the TLS certificate or key");
  // Clients keep several connections open; every one holds a thread.
  server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
  // A connection is closed after this many requests, so a client can keep reusing one for a long
  // run.
  server_.set_keep_alive_max_count(1000);
  // An answer goes out in several writes; with Nagle's algorithm the last one
  // waits for the client's delayed acknowledgement (~40 ms on loopback).
  server_.set_tcp_nodelay(true);
  // This handler runs before the answer is written, so a client that has its answer can already
  // find the request in the log.
  server_.set_post_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) { record(request, response); });
  // The logger runs after the answer was written, so the faults hear of an answer only then.
  server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    if (isApiPath(request.path)) faults_.noteAnswered(response.status);
  });

  // Routes of one method are tried in the order they were added and the first match wins.
  // addUnknownApiRoutes must stay last, as its pattern matches every API path and would hide
  // endpoints added after it.
  addControlRoutes();
  addAuthRoutes();
  addUserRoutes();
  addAccountRoutes();
  addConnectionRoutes();
  addLocationRoutes();
  addSettingsRoutes();
  addConsentRoutes();
  addSupportChatRoutes();
  addWebsiteRoutes();
  addUpdateSiteRoutes();
  addSpeedTestRoutes();
  addUnknownApiRoutes();
}

int BackendServer::bind(int port) {
  if (port == 0) {
    // A failure gives a negative number here, so the one test below covers both ways of binding.
    port_ = server_.bind_to_any_port("127.0.0.1");
  } else if (server_.bind_to_port("127.0.0.1", port)) {
    port_ = port;
  } else {
    port_ = -1;
  }
  if (port_ <= 0) throw std::runtime_error("cannot listen on port " + std::to_string(port));
  return port_;
}

std::string BackendServer::baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + kApiPrefix; }

void BackendServer::listen() {
  // listening_ is set before stopRequested_ is read, while stop() writes stopRequested_ before it
  // reads listening_. Whichever way the threads interleave, either listen() sees the request and
  // does not serve, or stop() sees listening_ and waits for the accept loop. Swapping either pair
  // could lose a stop.
  listening_ = true;
  if (!stopRequested_) server_.listen_after_bind();
  listening_ = false;
}

void BackendServer::stop() {
  stopRequested_ = true;
  // These are told before the server: listen_after_bind() joins its worker threads before
  // returning, so a handler still waiting in one of them would hold listen() up.
  faults_.stop();
  holds_.stop();
  updates_.stop();
  speedTest_.stop();
  // The server ignores a stop until its accept loop runs: a stop that comes
  // just after the "listening" line would be lost and the process never end.
  while (listening_ && !server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server_.stop();
}

void BackendServer::api(Method method, const std::string& pattern, Handler handler) {
  auto guarded = [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
    // Comes before the faults, so a badly signed request does not reach them.
    if (!signatureHolds(request)) {
      sendError(response, 403, "INVALID_SIGNATURE", "Invalid request signature.");
      return;
    }
    // Faults and holds see the path without the prefix: "/api/v1/auth/login" becomes
    // "/auth/login". The pattern starts with the prefix, so the cut is in range.
    const std::string apiPath = request.path.substr(kApiPrefix.size());
    // A scripted answer takes the endpoint's place: the handler does not run, nothing it would
    // change is changed, and no hold applies. An empty content type means a bare status without a
    // body.
    if (const auto answer = faults_.apply(request.method, apiPath)) {
      response.status = answer->status;
      if (!answer->contentType.empty()) response.set_content(answer->body, answer->contentType.c_str());
      return;
    }
    handler(request, response);
    // The endpoint has already done its work here, so a held answer belongs to a change that took
    // effect.
    holds_.afterHandling(request.method, apiPath);
  };
  const std::string path = kApiPrefix + pattern;
  switch (method) {
    case Method::Get: server_.Get(path, guarded); break;
    case Method::Post: server_.Post(path, guarded); break;
    case Method::Patch: server_.Patch(path, guarded); break;
    case Method::Delete: server_.Delete(path, guarded); break;
  }
}

void BackendServer::addUnknownApiRoutes() {
  const auto notFound = [](const httplib::Request&, httplib::Response& response) {
    sendError(response, 404, "NOT_FOUND", "Not found.");
  };
  // These go through api() too, so an unsigned request to an unknown path gets 403, not 404. A
  // known path with the wrong method also ends here: GET /auth/login answers 404.
  for (const Method method : {Method::Get, Method::Post, Method::Patch, Method::Delete}) api(method, "/.*", notFound);
}

bool BackendServer::signatureHolds(const httplib::Request& request) const {
  const std::string timestamp = request.get_header_value("X-Request-Timestamp");
  const std::string signature = request.get_header_value("X-API-Signature");
  if (timestamp.empty() || signature.empty()) return false;
  // Digits only, so the timestamp cannot bring a line break into the text that is signed.
  for (const char c : timestamp) {
    if (c < '0' || c > '9') return false;
  }
  // target is the path as sent, before percent-decoding, so both sides sign the same bytes. The
  // query is cut off; without a '?' find gives npos and the whole target stays.
  const std::string path = request.target.substr(0, request.target.find('?'));
  // Four lines joined by "\n", for example 1700000000, POST, /api/v1/auth/login and the body's
  // hash. Without a body the hash is that of the empty string. A client must build exactly this
  // text.
  const std::string text = timestamp + "\n" + upper(request.method) + "\n" + path + "\n" + sha256Hex(request.body);
  return constantTimeEquals(hmacSha256Hex(config_.signingKey, text), signature);
}

std::optional<Account> BackendServer::bearerAccount(const httplib::Request& request) const {
  const auto caller = bearerCaller(request);
  if (!caller) return std::nullopt;
  return caller->account;
}

std::optional<Caller> BackendServer::bearerCaller(const httplib::Request& request) const {
  const std::string header = request.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  // rfind from position 0 tests the start only. A missing header reads as empty and gives none, as
  // does "bearer x", since the case must match.
  if (header.rfind(prefix, 0) != 0) return std::nullopt;
  return accounts_.caller(header.substr(prefix.size()));
}

void BackendServer::record(const httplib::Request& request, const httplib::Response& response) {
  // Requests outside the API, such as those to /testbed, are left out, so reading the log does not
  // add to it.
  if (!isApiPath(request.path)) return;
  RecordedRequest recorded;
  recorded.method = request.method;
  recorded.path = request.path.substr(kApiPrefix.size());
  recorded.target = request.target;
  recorded.body = request.body;
  recorded.authorization = request.get_header_value("Authorization");
  recorded.userAgent = request.get_header_value("User-Agent");
  recorded.timestamp = request.get_header_value("X-Request-Timestamp");
  recorded.signature = request.get_header_value("X-API-Signature");
  recorded.remotePort = request.remote_port;
  // The status about to be sent, so scripted faults and refused signatures are recorded like
  // endpoint answers.
  recorded.status = response.status;
  recorded.answeredAtMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
  log_.add(std::move(recorded));
}

}  // namespace morvane::testbed
