/*
 * Small lookups that let the chat's parsers treat absent, null and oddly typed JSON alike, without
 * throwing on a missing key.
 */
#include "app/support/chat_json.h"

namespace morvane {

const nlohmann::ordered_json* chatMember(const nlohmann::ordered_json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

QString chatText(const nlohmann::ordered_json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

const nlohmann::ordered_json& chatObject(const nlohmann::ordered_json& body) {
  // Static, so the reference returned for a non-object body stays valid after the call.
  static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
  return body.is_object() ? body : empty;
}

}  // namespace morvane
