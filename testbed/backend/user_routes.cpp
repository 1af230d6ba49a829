/*
 * Answers the signed-in user's requests about their own account: read, rename, change the
 * password, delete, and export. Each handler first resolves the bearer token to an account or
 * caller and answers 401 without one, then checks the body and answers 422 if it is unusable, and
 * only then lets the account store act. The store's result picks the final status. The identity
 * comes from the token and not from the body, so a request cannot name another account.
 */
#include <regex>

#include "testbed/backend/account_json.h"
#include "testbed/backend/backend_server.h"

namespace morvane::testbed {
namespace {

// The service's password rule: eight characters or more, a lower-case and
// an upper-case letter and a digit, no line break.
bool passwordFollowsRule(const std::string& password) {
  // Each lookahead scans from the start for one required kind of character, then .{8,} consumes
  // the whole text. The dot matches no line break, which is what rejects one. Length is counted in
  // chars, so a letter that takes two bytes in UTF-8 counts twice. The static keeps the pattern
  // from being compiled on every call.
  static const std::regex rule("^(?=.*[a-z])(?=.*[A-Z])(?=.*\\d).{8,}$");
  return std::regex_match(password, rule);
}

// Folds three cases into nullopt: no usable body, no such member, and a member that is not a
// string. Callers can then answer all of them with one 422. An empty string is still returned as a
// value.
std::optional<std::string> textMember(const std::optional<nlohmann::ordered_json>& body, const char* key) {
  if (!body) return std::nullopt;
  const auto found = body->find(key);
  if (found == body->end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// A name member of a profile change: absent keeps `name`, null clears it, a
// text replaces it; false for any other type.
bool applyName(const nlohmann::ordered_json& body, const char* key, std::optional<std::string>& name) {
  const auto found = body.find(key);
  if (found == body.end()) return true;
  if (found->is_null()) {
    name.reset();
    return true;
  }
  if (!found->is_string()) return false;
  name = found->get<std::string>();
  return true;
}

}  // namespace

// A wrong password is 403, not 401: clients take a 401 for an access token
// that is no longer accepted and refresh it.
void BackendServer::addUserRoutes() {
  api(Method::Get, "/users/me", [this](const httplib::Request& request, httplib::Response& response) {
    const auto account = bearerAccount(request);
    if (!account) return sendUnauthorized(response);
    sendJson(response, 200, accountJson(*account));
  });

  api(Method::Patch, "/users/me", [this](const httplib::Request& request, httplib::Response& response) {
    const auto caller = bearerCaller(request);
    if (!caller) return sendUnauthorized(response);
    const auto body = jsonObjectBody(request);
    // Seeded with the current names, so a member missing from the body writes back what was there.
    // For example, {"lastName": null} keeps the first name and clears the last name. The empty
    // third field means the username is not to change.
    ProfileChange change{caller->account.firstName, caller->account.lastName, std::nullopt};
    // The body is tested first because the later operands dereference it. A failure on the second
    // name discards the first as well, since both have only gone into the local change.
    if (!body || !applyName(*body, "firstName", change.firstName) || !applyName(*body, "lastName", change.lastName)) {
      return sendError(response, 422, "VALIDATION_ERROR", "Names must be texts.");
    }
    // Unlike the names, a username cannot be cleared: null and the empty text are both refused.
    // This check comes before updateProfile, so a bad username leaves the names unchanged too.
    if (const auto username = body->find("username"); username != body->end()) {
      if (!username->is_string() || username->get<std::string>().empty()) {
        return sendError(response, 422, "VALIDATION_ERROR", "The username must be a non-empty text.");
      }
      change.username = username->get<std::string>();
    }
    Account updated;
    switch (accounts_.updateProfile(caller->account.email, change, updated)) {
      case AccountChange::done: return sendJson(response, 200, accountJson(updated));
      case AccountChange::usernameTaken:
        return sendError(response, 409, "USERNAME_TAKEN", "This username is already taken.");
      // Any other result is answered like a missing sign-in, although the token was accepted at
      // the start of the handler.
      default: return sendUnauthorized(response);
    }
  });

  api(Method::Post, "/users/me/change-password", [this](const httplib::Request& request,
                                                        httplib::Response& response) {
    const auto caller = bearerCaller(request);
    if (!caller) return sendUnauthorized(response);
    const auto body = jsonObjectBody(request);
    const auto current = textMember(body, "currentPassword");
    const auto next = textMember(body, "newPassword");
    if (!current || !next) {
      return sendError(response, 422, "VALIDATION_ERROR", "currentPassword and newPassword are required.");
    }
    // Tested before the current password is looked at, so a weak new password gives 422 even when
    // the current one is wrong.
    if (!passwordFollowsRule(*next)) {
      return sendError(response, 422, "VALIDATION_ERROR",
                       "The new password needs at least 8 characters with an upper-case letter, a lower-case "
                       "letter and a digit.");
    }
    // The store gets the current password along with the new one and reports a mismatch as its own
    // result, which becomes the 403 here.
    switch (accounts_.changePassword(caller->account.email, *current, *next)) {
      case AccountChange::done: return sendJson(response, 200, {{"message", "Password changed."}});
      case AccountChange::wrongPassword:
        return sendError(response, 403, "INVALID_PASSWORD", "The current password is incorrect.");
      default: return sendUnauthorized(response);
    }
  });

  api(Method::Delete, "/users/me", [this](const httplib::Request& request, httplib::Response& response) {
    const auto caller = bearerCaller(request);
    if (!caller) return sendUnauthorized(response);
    const auto password = textMember(jsonObjectBody(request), "password");
    if (!password) return sendError(response, 422, "VALIDATION_ERROR", "password is required.");
    switch (accounts_.deleteAccount(caller->account.email, *password)) {
      case AccountChange::done:
        // Devices are kept apart from accounts and need their own removal. It runs only after the
        // deletion has succeeded, so a wrong password leaves them in place. The id comes from the
        // caller resolved earlier, because the account is gone by now.
        devices_.removeAccount(caller->account.id);
        return sendJson(response, 200, {{"message", "Account deleted."}});
      case AccountChange::wrongPassword:
        return sendError(response, 403, "INVALID_PASSWORD", "The password is incorrect.");
      default: return sendUnauthorized(response);
    }
  });

  // Everything the service holds about the account.
  api(Method::Post, "/users/me/export-data", [this](const httplib::Request& request, httplib::Response& response) {
    const auto caller = bearerCaller(request);
    if (!caller) return sendUnauthorized(response);
    // The fingerprint tied to the caller's session, compared below to mark which of the listed
    // devices is the one asking.
    const std::string fingerprint = accounts_.deviceFingerprintOf(caller->sessionId).value_or("");
    // Made explicitly as an array, as are the two lists below: a default JSON value is null, and
    // an account without entries should export [].
    nlohmann::ordered_json devices = nlohmann::ordered_json::array();
    for (const DeviceRecord& device : devices_.devicesOf(caller->account.id)) {
      devices.push_back(deviceJson(device, device.registration.fingerprint == fingerprint));
    }
    nlohmann::ordered_json sessions = nlohmann::ordered_json::array();
    for (const SessionRecord& session : accounts_.sessionsOf(caller->account.email)) {
      sessions.push_back(sessionJson(session, session.id == caller->sessionId));
    }
    nlohmann::ordered_json connections = nlohmann::ordered_json::array();
    for (const Connection& connection : connections_.history(caller->account.id)) {
      connections.push_back(connectionRecordJson(connection));
    }
    // The ordered type keeps the members in the order they are added here.
    nlohmann::ordered_json answer;
    answer["user"] = accountJson(caller->account);
    answer["devices"] = std::move(devices);
    answer["sessions"] = std::move(sessions);
    answer["connections"] = std::move(connections);
    sendJson(response, 200, answer);
  });
}

}  // namespace morvane::testbed
