/*
 * Reads typed members out of backend JSON and turns any mismatch into ModelFormatError. The
 * readers share one lookup, member, which treats absent and null alike; each then decides whether
 * none is allowed and checks the type before converting.
 */
#include "app/auth/json_fields.h"

namespace morvane {
namespace {

// The member, or null when the object has none.
const nlohmann::ordered_json* member(const nlohmann::ordered_json& object, const char* key) {
  const auto found = object.find(key);
  // For {"name": null}, optionalText gives none while requiredText throws, just as for {}.
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

// Being noreturn, it lets the readers use the value straight after the check.
[[noreturn]] void wrongType(const char* key, const char* expected) {
  throw ModelFormatError(std::string(key) + " is not " + expected);
}

}  // namespace

// Hands back its argument, so the check can wrap an expression.
const nlohmann::ordered_json& requireObject(const nlohmann::ordered_json& value, const std::string& what) {
  if (!value.is_object()) throw ModelFormatError(what + " is not a JSON object");
  return value;
}

QString requiredText(const nlohmann::ordered_json& object, const char* key) {
  const auto* value = member(object, key);
  if (value == nullptr || !value->is_string()) wrongType(key, "a text");
  return QString::fromStdString(value->get<std::string>());
}

std::optional<QString> optionalText(const nlohmann::ordered_json& object, const char* key) {
  const auto* value = member(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) wrongType(key, "a text");
  return QString::fromStdString(value->get<std::string>());
}

std::optional<bool> optionalBool(const nlohmann::ordered_json& object, const char* key) {
  const auto* value = member(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_boolean()) wrongType(key, "a boolean");
  return value->get<bool>();
}

std::optional<std::int64_t> optionalInteger(const nlohmann::ordered_json& object, const char* key) {
  const auto* value = member(object, key);
  if (value == nullptr) return std::nullopt;
  // A number written as 3.0 is held as floating point and is refused; 3 passes.
  if (!value->is_number_integer()) wrongType(key, "an integer");
  return value->get<std::int64_t>();
}

}  // namespace morvane
