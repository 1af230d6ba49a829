#pragma once

#include <QCoroTask>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace morvane {

// Flag name to value, in the order the flags were added.
using FeatureFlagMap = nlohmann::ordered_map<std::string, bool>;

// The flags the app knows, all on, in their fixed order.
const FeatureFlagMap& defaultFeatureFlags();

// The process's flags: the defaults until the first merge, and every merge
// replaces the whole set. They are loaded once at start, before anything
// reads them, and not changed afterwards; GUI thread only.
class FeatureFlags {
 public:
  static const FeatureFlagMap& current();
  // Tests: back to the defaults.
  static void resetForTesting();
};

// The flag's current value; a name the app does not know is off unless the
// backend named it.
bool isFeatureEnabled(std::string_view name);
bool isSmartAutoConnectEnabled();

// For a JSON object: the defaults, then every member in the object's own
// order, on only when its value is the boolean true (a text "true" or a
// number is off). Names the defaults lack are kept. Anything but an object
// changes nothing.
void mergeFeatureFlags(const nlohmann::ordered_json& value);

// The stored copy first, then the backend's GET /settings/features; a
// backend answer that is an object replaces the flags and the stored copy.
// A failing, slow or unreachable backend leaves the stored copy's flags (or
// the defaults) in place. Never fails.
QCoro::Task<> loadFeatureFlags();

}  // namespace morvane
