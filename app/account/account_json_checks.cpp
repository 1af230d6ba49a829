/*
 * Reads and checks members of JSON objects, turning a text that is no date-time into a
 * ModelFormatError that names the key.
 */
#include "app/account/account_json_checks.h"

#include <string>

#include "app/auth/json_fields.h"
#include "app/backend/parse_date_time.h"

namespace morvane {
namespace {

QDateTime dateTimeOf(const QString& text, const char* key) {
  const std::optional<QDateTime> parsed = parseDateTimeOrNull(text);
  if (!parsed) throw ModelFormatError(std::string(key) + " is not a date-time");
  return *parsed;
}

}  // namespace

QDateTime requiredDateTime(const nlohmann::ordered_json& object, const char* key) {
  return dateTimeOf(requiredText(object, key), key);
}

void checkOptionalDateTime(const nlohmann::ordered_json& object, const char* key) {
  // The parsed value is dropped; the call is made for its exception alone.
  if (const auto text = optionalText(object, key)) dateTimeOf(*text, key);
}

// Returns a key, not a value. With `a` null and `b` as the fallback the answer is `b`, whether or
// not `b` exists, so the caller's own read must deal with its absence.
const char* keyOrFallback(const nlohmann::ordered_json& object, const char* key, const char* fallbackKey) {
  const auto found = object.find(key);
  return found == object.end() || found->is_null() ? fallbackKey : key;
}

}  // namespace morvane
