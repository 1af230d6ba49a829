#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace morvane::testbed {

// HS256 JSON Web Tokens.
std::string mintJwt(const nlohmann::json& claims, const std::string& secret);

// The claims of a token whose signature holds; none otherwise. Expiry is the
// caller's to check.
std::optional<nlohmann::json> verifyJwt(const std::string& token, const std::string& secret);

}  // namespace morvane::testbed
