#include "testbed/backend/backend_server.h"

namespace morvane::testbed {

void BackendServer::addSettingsRoutes() {
  // Until a test sets flags, none is switched off: the app keeps its defaults.
  api(Method::Get, "/settings/features", [this](const httplib::Request&, httplib::Response& response) {
    sendJson(response, 200, features_.current());
  });
}

}  // namespace morvane::testbed
