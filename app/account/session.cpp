/*
 * Builds a Session from one JSON object and throws at the first member that fails its check, so a
 * caller gets a complete value or none.
 */
#include "app/account/session.h"

#include "app/account/account_json_checks.h"
#include "app/account/device_label.h"
#include "app/auth/json_fields.h"

namespace morvane {

Session Session::fromJson(const nlohmann::ordered_json& json) {
  requireObject(json, "session");
  Session session;
  session.id = requiredText(json, "id");
  const std::optional<QString> userAgent = optionalText(json, "userAgent");
  const std::optional<QString> deviceName = optionalText(json, "deviceName");
  // Without a `userAgent` the label function receives an empty string.
  session.deviceName = deviceName ? *deviceName : deviceLabelFromUserAgent(userAgent.value_or(QString()));
  session.createdAt = requiredDateTime(json, "createdAt");
  // With neither key set, `isCurrent` keeps its default, false.
  if (const auto current = optionalBool(json, keyOrFallback(json, "isCurrent", "current"))) {
    session.isCurrent = *current;
  }
  // Checked only: the list shows neither.
  optionalText(json, "platform");
  checkOptionalDateTime(json, keyOrFallback(json, "lastActiveAt", "lastUsedAt"));
  return session;
}

}  // namespace morvane
