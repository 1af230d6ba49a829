/*
 * Serves the location list to signed-in accounts and lets a test replace it. Both handlers share
 * one LocationList through a shared_ptr: the testbed POST stores a body in it, and GET /locations
 * copies out that body or builds the defaults. A mutex guards the stored body, since the handlers
 * may run on different server threads.
 */
#include <memory>
#include <mutex>
#include <optional>

#include "testbed/backend/backend_server.h"

namespace morvane::testbed {
namespace {

// What GET /locations answers: a body a test set, or a small default list
// whose hosts are this server, so that latency probes reach something real.
class LocationList {
 public:
  void set(nlohmann::ordered_json body) {
    const std::lock_guard lock(mutex_);
    // The body is kept without a check of its shape, so a test can also serve an empty list or
    // something that is no list.
    body_ = std::move(body);
  }

  nlohmann::ordered_json get(int ownPort) const {
    const std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so a later set() can't change an answer being written.
    // Defaults are built only while nothing is set; an empty array counts as set.
    return body_ ? *body_ : defaults(ownPort);
  }

 private:
  static nlohmann::ordered_json defaults(int ownPort) {
    const auto location = [ownPort](const char* id, const char* name, const char* country, const char* countryName,
                                    const char* city, double score, int connections) {
      // The score decides isFeatured: 94.5 and 91.0 reach 90 and give true, 86.25 and 78.0 give
      // false.
      return nlohmann::ordered_json{{"id", id},
                                    {"name", name},
                                    {"country", country},
                                    {"countryName", countryName},
                                    {"city", city},
                                    {"protocol", "vless_reality"},
                                    {"finalScore", score},
                                    {"currentConnections", connections},
                                    {"maxConnections", 500},
                                    {"isFeatured", score >= 90},
                                    {"tags", nlohmann::ordered_json::array()},
                                    {"hostname", "127.0.0.1"},
                                    {"port", ownPort}};
    };
    return nlohmann::ordered_json::array({
        location("de-fra-1", "Frankfurt 1", "DE", "Germany", "Frankfurt", 94.5, 120),
        location("nl-ams-1", "Amsterdam 1", "NL", "Netherlands", "Amsterdam", 91.0, 260),
        location("us-nyc-1", "New York 1", "US", "United States", "New York", 86.25, 410),
        location("jp-tyo-1", "Tokyo 1", "JP", "Japan", "Tokyo", 78.0, 75),
    });
  }

  mutable std::mutex mutex_;
  std::optional<nlohmann::ordered_json> body_;
};

}  // namespace

void BackendServer::addLocationRoutes() {
  // The lambdas' copies of this pointer keep the list alive after this method returns.
  const auto list = std::make_shared<LocationList>();

  // Any JSON text: GET /locations answers it as it is from now on.
  server_.Post("/testbed/locations", [list](const httplib::Request& request, httplib::Response& response) {
    auto body = nlohmann::ordered_json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
      sendError(response, 400, "BAD_REQUEST", "the location list is JSON text");
      return;
    }
    list->set(std::move(body));
    response.status = 204;
  });

  api(Method::Get, "/locations", [this, list](const httplib::Request& request, httplib::Response& response) {
    if (!bearerAccount(request)) {
      sendError(response, 401, "UNAUTHORIZED", "Authentication required.");
      return;
    }
    // The port is read for each request, not when the route is added.
    sendJson(response, 200, list->get(port_));
  });
}

}  // namespace morvane::testbed
