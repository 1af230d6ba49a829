/*
 * Turns device, session and connection records into JSON objects whose members keep the order in
 * which they are assigned. The caller decides what is current, since the records do not say.
 */
#include "testbed/backend/account_json.h"

namespace morvane::testbed {
namespace {

// A default-constructed value is JSON null, so an empty optional still appears as a member instead
// of vanishing.
nlohmann::ordered_json textOrNull(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json();
}

}  // namespace

// The registration's fingerprint and push members are not part of the answer.
nlohmann::ordered_json deviceJson(const DeviceRecord& device, bool isCurrent) {
  nlohmann::ordered_json json;
  json["id"] = device.id;
  json["name"] = device.registration.name;
  json["platform"] = device.registration.platform;
  json["platformVersion"] = textOrNull(device.registration.platformVersion);
  json["appVersion"] = textOrNull(device.registration.appVersion);
  json["isCurrent"] = isCurrent;
  json["lastIp"] = device.lastIp;
  json["lastSeenAt"] = device.lastSeenAt;
  json["createdAt"] = device.createdAt;
  return json;
}

nlohmann::ordered_json sessionJson(const SessionRecord& session, bool isCurrent) {
  nlohmann::ordered_json json;
  json["id"] = session.id;
  json["userAgent"] = session.origin.userAgent;
  json["ipAddress"] = session.origin.ipAddress;
  json["createdAt"] = session.createdAt;
  json["lastActiveAt"] = session.lastActiveAt;
  json["isCurrent"] = isCurrent;
  return json;
}

nlohmann::ordered_json connectionRecordJson(const Connection& connection) {
  nlohmann::ordered_json json;
  json["id"] = connection.id;
  // The node pointer is dereferenced unchecked, so the connection must have a node.
  json["nodeId"] = connection.node->id;
  json["protocol"] = connection.protocol;
  json["startedAt"] = connection.startedAt;
  json["endedAt"] = textOrNull(connection.endedAt);
  return json;
}

}  // namespace morvane::testbed
