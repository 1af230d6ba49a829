#include "testbed/backend/backend_server.h"

namespace morvane::testbed {
namespace {

void sendPage(httplib::Response& response, const std::string& title) {
  response.status = 200;
  response.set_content("<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
                           "</title></head><body><h1>" + title +
                           "</h1><p>The testbed's stand-in for the service's page.</p></body></html>",
                       "text/html; charset=utf-8");
}

}  // namespace

// The service's web site as far as the app links to it: the legal pages.
void BackendServer::addWebsiteRoutes() {
  server_.Get("/legal/terms", [](const httplib::Request&, httplib::Response& response) {
    sendPage(response, "Terms of Use");
  });
  server_.Get("/legal/privacy", [](const httplib::Request&, httplib::Response& response) {
    sendPage(response, "Privacy Policy");
  });
}

}  // namespace morvane::testbed
