/*
 * Turns the account's JSON into a User and back. Reading goes member by member and throws at the
 * first bad one, so a caller gets a complete user or none. Writing gives null for an absent text,
 * which reading takes as absent again, so a user survives the round trip.
 */
#include "app/auth/user.h"

#include <string>

#include "app/auth/json_fields.h"
#include "app/backend/parse_date_time.h"

namespace morvane {
namespace {

// A missing or non-text member already fails in requiredText; this adds the failure for a text
// that doesn't parse, with the same exception type.
QDateTime requiredDateTime(const nlohmann::ordered_json& json, const char* key) {
  const std::optional<QDateTime> parsed = parseDateTimeOrNull(requiredText(json, key));
  if (!parsed) throw ModelFormatError(std::string(key) + " is not a date-time");
  return *parsed;
}

nlohmann::ordered_json textOrNull(const std::optional<QString>& text) {
  if (!text) return nullptr;
  return text->toStdString();
}

}  // namespace

User User::fromJson(const nlohmann::ordered_json& json) {
  requireObject(json, "user");
  User user;
  user.id = requiredText(json, "id");
  user.email = requiredText(json, "email");
  user.username = optionalText(json, "username");
  user.firstName = optionalText(json, "firstName");
  user.lastName = optionalText(json, "lastName");
  // Role, verification and status are assigned only when present, so an absent or null member
  // leaves the default set in the struct.
  if (auto role = optionalText(json, "role")) user.role = std::move(*role);
  if (const auto verified = optionalBool(json, "emailVerified")) user.emailVerified = *verified;
  if (auto status = optionalText(json, "status")) user.status = std::move(*status);
  user.createdAt = requiredDateTime(json, "createdAt");
  // Checked for its type only: nothing keeps the last sign-in time, and a
  // text that is no date-time would read as none.
  optionalText(json, "lastLoginAt");
  return user;
}

nlohmann::ordered_json User::toJson() const {
  // An ordered_json keeps the order of insertion, so the order of these assignments is the order
  // of the output.
  nlohmann::ordered_json json;
  json["id"] = id.toStdString();
  json["email"] = email.toStdString();
  json["username"] = textOrNull(username);
  json["firstName"] = textOrNull(firstName);
  json["lastName"] = textOrNull(lastName);
  json["role"] = role.toStdString();
  json["emailVerified"] = emailVerified;
  json["status"] = status.toStdString();
  // Milliseconds are written even when zero: a time read as 00:00:00Z goes out as 00:00:00.000Z.
  json["createdAt"] = createdAt.toString(Qt::ISODateWithMs).toStdString();
  return json;
}

}  // namespace morvane
