#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace morvane {

// The support chat's answers as read: lenient where the service is, strict
// where a value cannot be used.

// The member, or null when it is absent or null.
const nlohmann::ordered_json* chatMember(const nlohmann::ordered_json& object, const char* key);

// Any JSON value as a text: a text as it is, anything else in JSON notation.
QString chatText(const nlohmann::ordered_json& value);

// The answer's body as an object: anything else counts as an empty one.
const nlohmann::ordered_json& chatObject(const nlohmann::ordered_json& body);

}  // namespace morvane
