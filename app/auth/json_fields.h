#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace morvane {

// A backend answer that does not have the shape its reader needs.
class ModelFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Typed members of a JSON object, as the backend's answers are read. An
// optional member that is absent or null is none; a member of another type
// throws ModelFormatError naming it.
const nlohmann::ordered_json& requireObject(const nlohmann::ordered_json& value, const std::string& what);
QString requiredText(const nlohmann::ordered_json& object, const char* key);
std::optional<QString> optionalText(const nlohmann::ordered_json& object, const char* key);
std::optional<bool> optionalBool(const nlohmann::ordered_json& object, const char* key);
std::optional<std::int64_t> optionalInteger(const nlohmann::ordered_json& object, const char* key);

}  // namespace morvane
