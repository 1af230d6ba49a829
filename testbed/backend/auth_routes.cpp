#include "testbed/backend/backend_server.h"

namespace morvane::testbed {
namespace {

std::optional<std::string> textMember(const nlohmann::ordered_json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

void BackendServer::addAuthRoutes() {
  api(Method::Post, "/auth/login", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto identifier = body ? textMember(*body, "identifier") : std::nullopt;
    const auto password = body ? textMember(*body, "password") : std::nullopt;
    if (!identifier || !password) {
      sendError(response, 422, "VALIDATION_ERROR", "Identifier and password are required.");
      return;
    }
    const auto account = accounts_.signIn(*identifier, *password);
    if (!account) {
      sendError(response, 401, "INVALID_CREDENTIALS", "Invalid email or password.");
      return;
    }
    const TokenPair pair = accounts_.issueTokens(*account);
    nlohmann::ordered_json answer;
    answer["accessToken"] = pair.accessToken;
    answer["refreshToken"] = pair.refreshToken;
    answer["tokenType"] = "Bearer";
    answer["expiresIn"] = accounts_.accessTokenLifetime().count();
    answer["user"] = accountJson(*account);
    sendJson(response, 200, answer);
  });

  api(Method::Post, "/auth/refresh", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto refreshToken = body ? textMember(*body, "refreshToken") : std::nullopt;
    const auto pair = refreshToken ? accounts_.refresh(*refreshToken) : std::nullopt;
    if (!pair) {
      sendError(response, 401, "INVALID_REFRESH_TOKEN", "Invalid refresh token.");
      return;
    }
    sendJson(response, 200, {{"accessToken", pair->accessToken}, {"refreshToken", pair->refreshToken}});
  });
}

}  // namespace morvane::testbed
