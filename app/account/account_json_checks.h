#pragma once

#include <QDateTime>
#include <nlohmann/json.hpp>

namespace morvane {

// Time stamps of the account's lists. Both throw ModelFormatError for a
// member that is not a text or a text that is no date-time.
QDateTime requiredDateTime(const nlohmann::ordered_json& object, const char* key);
// Absent or null passes.
void checkOptionalDateTime(const nlohmann::ordered_json& object, const char* key);

// The member `key`, or `fallbackKey` when `key` is absent or null.
const char* keyOrFallback(const nlohmann::ordered_json& object, const char* key, const char* fallbackKey);

}  // namespace morvane
