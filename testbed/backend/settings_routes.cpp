#include "testbed/backend/backend_server.h"

namespace morvane::testbed {

void BackendServer::addSettingsRoutes() {
  // No flag is switched off: the app keeps its defaults.
  api(Method::Get, "/settings/features", [](const httplib::Request&, httplib::Response& response) {
    sendJson(response, 200, nlohmann::ordered_json::object());
  });
}

}  // namespace morvane::testbed
