#include "testbed/backend/backend_server.h"

namespace morvane::testbed {

void BackendServer::addUserRoutes() {
  api(Method::Get, "/users/me", [this](const httplib::Request& request, httplib::Response& response) {
    const auto account = bearerAccount(request);
    if (!account) {
      sendError(response, 401, "UNAUTHORIZED", "Authentication required.");
      return;
    }
    sendJson(response, 200, accountJson(*account));
  });
}

}  // namespace morvane::testbed
