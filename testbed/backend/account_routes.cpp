/*
 * Answers the session and device endpoints of a signed-in account. Each handler first resolves the
 * bearer token to a caller and stops with an unauthorized answer if there is none, then works with
 * that caller's account only. Sessions are kept in accounts_ and devices in devices_; the
 * fingerprint noted on a session links the two and decides which device is listed as current.
 */
#include "testbed/backend/account_json.h"
#include "testbed/backend/backend_server.h"

namespace morvane::testbed {
namespace {

// The member's text; none when it is absent or null, false when it is another type.
bool readOptionalText(const nlohmann::ordered_json& object, const char* key, std::optional<std::string>& text) {
  const auto found = object.find(key);
  // Absent and null both leave `text` untouched, so it must be empty beforehand for the caller to
  // recognise a missing member.
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  text = found->get<std::string>();
  return true;
}

// The registration in the body; none when a member is missing or of the wrong type.
std::optional<DeviceRegistration> readRegistration(const std::optional<nlohmann::ordered_json>& body) {
  if (!body) return std::nullopt;
  DeviceRegistration registration;
  // The three required members go through optionals first, so that a missing one can be told from
  // one that was given.
  std::optional<std::string> name;
  std::optional<std::string> fingerprint;
  std::optional<std::string> platform;
  // The chain stops at the first member of a wrong type. What was read until then is dropped with
  // the local registration.
  const bool typed = readOptionalText(*body, "name", name) && readOptionalText(*body, "fingerprint", fingerprint) &&
                     readOptionalText(*body, "platform", platform) &&
                     readOptionalText(*body, "platformVersion", registration.platformVersion) &&
                     readOptionalText(*body, "appVersion", registration.appVersion) &&
                     readOptionalText(*body, "pushToken", registration.pushToken) &&
                     readOptionalText(*body, "pushProvider", registration.pushProvider);
  // An empty text passes the type check but not this one. The optional members may be empty.
  if (!typed || !name || name->empty() || !fingerprint || fingerprint->empty() || !platform || platform->empty()) {
    return std::nullopt;
  }
  registration.name = std::move(*name);
  registration.fingerprint = std::move(*fingerprint);
  registration.platform = std::move(*platform);
  return registration;
}

}  // namespace

void BackendServer::addAccountRoutes() {
  api(Method::Get, "/sessions", [this](const httplib::Request& request, httplib::Response& response) {
    const auto caller = bearerCaller(request);
    if (!caller) return sendUnauthorized(response);
    // Made an array explicitly, because a default value would be sent as null when nothing is
    // appended.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SessionRecord& session : accounts_.sessionsOf(caller->account.email)) {
      list.push_back(sessionJson(session, session.id == caller->sessionId));
    }
    sendJson(response, 200, {{"data", std::move(list)}});
  });

  // Before the pattern below, which would take it for a session id.
  api(Method::Delete, "/sessions/all-except-current", [this](const httplib::Request& request,
                                                             httplib::Response& response) {
    const auto caller = bearerCaller(request);
    if (!caller) return sendUnauthorized(response);
    // Keeping the caller's session keeps the token of this very request usable afterwards.
    accounts_.endOtherSessions(caller->account.email, caller->sessionId);
    sendJson(response, 200, {{"message", "Other sessions signed out."}});
  });

  api(Method::Delete, "/sessions/([^/]+)", [this](const httplib::Request& request, httplib::Response& response) {
    const auto caller = bearerCaller(request);
    if (!caller) return sendUnauthorized(response);
    // An id of another account's session gets the same 404 as an unknown one. The caller's own
    // session may be named too, and its tokens then stop working.
    if (!accounts_.endSession(caller->account.email, request.matches[1].str())) {
      return sendError(response, 404, "NOT_FOUND", "Session not found.");
    }
    sendJson(response, 200, {{"message", "Session revoked."}});
  });

  api(Method::Get, "/devices", [this](const httplib::Request& request, httplib::Response& response) {
    const auto caller = bearerCaller(request);
    if (!caller) return sendUnauthorized(response);
    // Empty until this session has registered a device. A text never equals an empty optional, so
    // no device is then marked as current.
    const auto currentFingerprint = accounts_.deviceFingerprintOf(caller->sessionId);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DeviceRecord& device : devices_.devicesOf(caller->account.id)) {
      list.push_back(deviceJson(device, device.registration.fingerprint == currentFingerprint));
    }
    sendJson(response, 200, {{"data", std::move(list)}});
  });

  api(Method::Post, "/devices", [this](const httplib::Request& request, httplib::Response& response) {
    const auto caller = bearerCaller(request);
    if (!caller) return sendUnauthorized(response);
    auto registration = readRegistration(jsonObjectBody(request));
    if (!registration) {
      return sendError(response, 422, "VALIDATION_ERROR",
                       "name, fingerprint and platform are required texts; the other members are texts.");
    }
    // Copied now because the registration is moved away in the call below, while the fingerprint
    // is needed after it.
    const std::string fingerprint = registration->fingerprint;
    bool created = false;
    const DeviceRecord device =
        devices_.registerDevice(caller->account.id, std::move(*registration), request.remote_addr, created);
    // Replaces whatever the session noted before, so GET /devices now marks devices by this
    // fingerprint.
    accounts_.noteDeviceFingerprint(caller->sessionId, fingerprint);
    // 201 tells the client that a device was added, 200 that the call succeeded without adding
    // one. The device is current by definition, as this session has just registered it.
    sendJson(response, created ? 201 : 200, deviceJson(device, true));
  });

  api(Method::Delete, "/devices/([^/]+)", [this](const httplib::Request& request, httplib::Response& response) {
    const auto caller = bearerCaller(request);
    if (!caller) return sendUnauthorized(response);
    if (!devices_.remove(caller->account.id, request.matches[1].str())) {
      return sendError(response, 404, "NOT_FOUND", "Device not found.");
    }
    sendJson(response, 200, {{"message", "Device removed."}});
  });
}

}  // namespace morvane::testbed
