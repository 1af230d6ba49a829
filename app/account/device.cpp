/*
 * Turns one JSON object into a Device, member by member; an optional member that is absent leaves
 * the struct's default, such as "Unknown Device", in place.
 */
#include "app/account/device.h"

#include "app/account/account_json_checks.h"
#include "app/auth/json_fields.h"

namespace morvane {

Device Device::fromJson(const nlohmann::ordered_json& json) {
  requireObject(json, "device");
  Device device;
  device.id = requiredText(json, "id");
  if (auto name = optionalText(json, "name")) device.name = std::move(*name);
  if (auto platform = optionalText(json, "platform")) device.platform = std::move(*platform);
  // The condition tests for presence, not truth, so a sent false is assigned too.
  if (const auto current = optionalBool(json, "isCurrent")) device.isCurrent = *current;
  // Checked only: the list shows neither.
  optionalText(json, keyOrFallback(json, "lastIp", "ipAddress"));
  checkOptionalDateTime(json, "lastSeenAt");
  return device;
}

}  // namespace morvane
