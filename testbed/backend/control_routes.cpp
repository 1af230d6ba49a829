/*
 * Registers the /testbed routes that steer the running backend and look into it. A handler checks
 * what it needs from the body or query, then hands it to one of the backend's members, such as
 * faults_, holds_ or accounts_, which keep the state between requests. Bad input is answered
 * before that call, so it changes nothing. A change with nothing to report answers 204, while a
 * handler with something to show answers 200 with JSON. The routes sit directly on server_, not
 * behind api() as the consent report does.
 */
#include <stdexcept>

#include "testbed/backend/backend_server.h"

namespace morvane::testbed {

// The test's side: script faults, read what was received, mint and revoke
// tokens. Not signed: only the tests on this machine call it.
void BackendServer::addControlRoutes() {
  server_.Post("/testbed/faults", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    try {
      // Thrown rather than answered here, so that a missing body and a rule that fromJson()
      // rejects share the one 400 answer below.
      if (!body) throw std::invalid_argument("a fault is a JSON object");
      // The rule is parsed in full before add() runs, so a bad fault leaves the list as it was.
      faults_.add(FaultRule::fromJson(*body));
      response.status = 204;
    } catch (const std::invalid_argument& error) {
      sendError(response, 400, "BAD_FAULT", error.what());
    }
  });
  server_.Delete("/testbed/faults", [this](const httplib::Request&, httplib::Response& response) {
    // Removes the rules only. A request already waiting under one works on its own copy and waits
    // on until its count, its delay or a stop ends it.
    faults_.clear();
    response.status = 204;
  });

  // {"method": ..., "path": ...}: the next request to that endpoint is handled,
  // then its answer waits until POST /testbed/holds/release.
  server_.Post("/testbed/holds", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    // Default-constructed when there is no body; the !body test comes first in the condition
    // below, so they are not used then.
    const auto method = body ? body->find("method") : nlohmann::ordered_json::const_iterator();
    const auto path = body ? body->find("path") : nlohmann::ordered_json::const_iterator();
    if (!body || method == body->end() || !method->is_string() || path == body->end() || !path->is_string()) {
      sendError(response, 400, "BAD_REQUEST", "method and path are required");
      return;
    }
    // Both names are required here, unlike in a fault, where a rule without a method matches any
    // method.
    holds_.holdNext(method->get<std::string>(), path->get<std::string>());
    response.status = 204;
  });
  server_.Get("/testbed/holds", [this](const httplib::Request&, httplib::Response& response) {
    sendJson(response, 200, {{"held", holds_.heldCount()}});
  });
  server_.Post("/testbed/holds/release", [this](const httplib::Request&, httplib::Response& response) {
    holds_.release();
    response.status = 204;
  });

  // The object GET /settings/features answers from now on, in its order.
  server_.Post("/testbed/features", [this](const httplib::Request& request, httplib::Response& response) {
    // Not const, so that the parsed object can be moved into the settings without a copy.
    auto body = jsonObjectBody(request);
    if (!body) {
      sendError(response, 400, "BAD_REQUEST", "the feature settings are a JSON object");
      return;
    }
    features_.set(std::move(*body));
    response.status = 204;
  });

  // What the update site serves from now on (see UpdateSite::fromJson).
  server_.Post("/testbed/update-site", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    try {
      if (!body) throw std::invalid_argument("the update site's settings are a JSON object");
      // set() is reached only once fromJson() has returned, so settings it rejects with
      // invalid_argument leave the present ones in force.
      updates_.set(UpdateSite::fromJson(*body));
      response.status = 204;
    } catch (const std::invalid_argument& error) {
      sendError(response, 400, "BAD_REQUEST", error.what());
    }
  });
  server_.Get("/testbed/update-site/requests", [this](const httplib::Request&, httplib::Response& response) {
    // Both numbers are read from this one local result, not from two separate calls between which
    // another request could be counted.
    const UpdateSite::Requests requests = updates_.requests();
    sendJson(response, 200, {{"manifest", requests.manifest}, {"installer", requests.installer}});
  });

  server_.Get("/testbed/requests", [this](const httplib::Request&, httplib::Response& response) {
    response.status = 200;
    response.set_content(log_.toJson().dump(), "application/json");
  });
  server_.Delete("/testbed/requests", [this](const httplib::Request&, httplib::Response& response) {
    log_.clear();
    response.status = 204;
  });

  // {"email": ..., "expiresInSeconds": N}: a token pair for a seeded account.
  server_.Post("/testbed/tokens", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto email = body ? body->find("email") : nlohmann::ordered_json::const_iterator();
    if (!body || email == body->end() || !email->is_string()) {
      sendError(response, 400, "BAD_REQUEST", "email is required");
      return;
    }
    const auto account = accounts_.find(email->get<std::string>());
    if (!account) {
      sendError(response, 404, "NOT_FOUND", "no such account");
      return;
    }
    // Stays empty when expiresInSeconds is missing or not an integer, which is no error here:
    // {"email": ...} alone is a full request, and issueTokens() then gets no lifetime. With 60 it
    // gets 60 seconds, for this pair only.
    std::optional<std::chrono::seconds> lifetime;
    if (const auto seconds = body->find("expiresInSeconds"); seconds != body->end() && seconds->is_number_integer()) {
      lifetime = std::chrono::seconds(seconds->get<long>());
    }
    // The session's origin is taken from this control request, so it shows the test's own
    // User-Agent and address, not those of a client that later uses the tokens.
    const TokenPair pair = accounts_.issueTokens(
        *account, lifetime, SessionOrigin{request.get_header_value("User-Agent"), request.remote_addr});
    sendJson(response, 200, {{"accessToken", pair.accessToken}, {"refreshToken", pair.refreshToken}});
  });

  // {"seconds": N}: the lifetime of access tokens issued from now on.
  server_.Post("/testbed/access-token-lifetime", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto seconds = body ? body->find("seconds") : nlohmann::ordered_json::const_iterator();
    // Here the number is required, as there is nothing else in the request to act on; 1.5 or "60"
    // is answered with 400.
    if (!body || seconds == body->end() || !seconds->is_number_integer()) {
      sendError(response, 400, "BAD_REQUEST", "seconds is required");
      return;
    }
    accounts_.setAccessTokenLifetime(std::chrono::seconds(seconds->get<long>()));
    response.status = 204;
  });

  // {"email": ...}: the account's address counts as verified from now on.
  server_.Post("/testbed/verified-emails", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto email = body ? body->find("email") : nlohmann::ordered_json::const_iterator();
    if (!body || email == body->end() || !email->is_string()) {
      sendError(response, 400, "BAD_REQUEST", "email is required");
      return;
    }
    // The lookup and the change are one call, and its false result is what tells that there is no
    // such account.
    if (!accounts_.markEmailVerified(email->get<std::string>())) {
      sendError(response, 404, "NOT_FOUND", "no such account");
      return;
    }
    response.status = 204;
  });

  // Reads no body and names no account, so the call can't be narrowed to one account's tokens.
  server_.Post("/testbed/revoke-access-tokens", [this](const httplib::Request&, httplib::Response& response) {
    accounts_.revokeAccessTokens();
    response.status = 204;
  });

  // {"signOut": false}: a used refresh token signs nothing out from now on.
  server_.Post("/testbed/used-refresh-tokens", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto signOut = body ? body->find("signOut") : nlohmann::ordered_json::const_iterator();
    // Only a JSON true or false passes; 0 or "false" is answered with 400 instead of being
    // converted.
    if (!body || signOut == body->end() || !signOut->is_boolean()) {
      sendError(response, 400, "BAD_REQUEST", "signOut is required");
      return;
    }
    accounts_.setUsedTokensSignOut(signOut->get<bool>());
    response.status = 204;
  });

  // How many live sessions an account has: GET /testbed/sessions?email=...
  server_.Get("/testbed/sessions", [this](const httplib::Request& request, httplib::Response& response) {
    // Has no 404 answer of its own, unlike /testbed/tokens: the reply is the size of whatever
    // sessionsOf() gives for the address.
    const auto sessions = accounts_.sessionsOf(request.get_param_value("email"));
    sendJson(response, 200, {{"count", sessions.size()}});
  });
}

}  // namespace morvane::testbed
