/*
 * Keeps the configuration in one optional whose emptiness means "not set yet", which both set and
 * values check before touching it.
 */
#include "app/backend/app_config.h"

#include <optional>

namespace morvane {
namespace {

// Built on first use, so it does not depend on initialization order.
std::optional<AppConfigValues>& storage() {
  static std::optional<AppConfigValues> values;
  return values;
}

}  // namespace

void AppConfig::set(AppConfigValues values) {
  if (storage()) throw AppConfigError("AppConfig is already set");
  storage() = std::move(values);
}

const AppConfigValues& AppConfig::values() {
  if (!storage()) throw AppConfigError("AppConfig is read before it is set");
  return *storage();
}

bool AppConfig::isSet() { return storage().has_value(); }

void AppConfig::resetForTesting() { storage().reset(); }

}  // namespace morvane
