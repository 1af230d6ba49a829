#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "testbed/backend/backend_server.h"
#include "testbed/backend/crypto.h"

namespace morvane::testbed {
namespace {

struct Node {
  const char* id;
  const char* name;
  const char* country;
  const char* countryName;
  const char* city;
};

// The nodes a connection can be made to: the ids of the default location list.
constexpr Node kNodes[] = {
    {"de-fra-1", "Frankfurt 1", "DE", "Germany", "Frankfurt"},
    {"nl-ams-1", "Amsterdam 1", "NL", "Netherlands", "Amsterdam"},
    {"us-nyc-1", "New York 1", "US", "United States", "New York"},
    {"jp-tyo-1", "Tokyo 1", "JP", "Japan", "Tokyo"},
};

const Node* findNode(const std::string& id) {
  for (const Node& node : kNodes) {
    if (id == node.id) return &node;
  }
  return nullptr;
}

std::string randomUuid() {
  const std::string hex = randomHex(16);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

std::string utcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  ::gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

struct Connection {
  std::string id;
  std::string accountId;
  const Node* node;
  std::string startedAt;
  // The tunnel credentials of this connection only.
  std::string uuid;
  std::string publicKey;
  std::string shortId;
};

nlohmann::ordered_json connectAnswer(const Connection& connection) {
  return {{"connectionId", connection.id},
          {"nodeId", connection.node->id},
          {"nodeName", connection.node->name},
          {"nodeCountry", connection.node->country},
          {"protocol", "vless_reality"},
          {"serverAddress", "127.0.0.1"},
          {"serverPort", 443},
          {"uuid", connection.uuid},
          {"flow", "xtls-rprx-vision"},
          {"sni", "www.example.com"},
          {"publicKey", connection.publicKey},
          {"shortId", connection.shortId}};
}

nlohmann::ordered_json activeAnswer(const Connection& connection) {
  return {{"id", connection.id},
          {"status", "connected"},
          {"nodeId", connection.node->id},
          {"node",
           {{"id", connection.node->id},
            {"name", connection.node->name},
            {"country", connection.node->country},
            {"countryName", connection.node->countryName},
            {"city", connection.node->city}}},
          {"protocol", "vless_reality"},
          {"startedAt", connection.startedAt}};
}

// The server side of the accounts' connections. An account holds at most
// `limit` connections at once (one unless a test says otherwise): a connect
// beyond that is refused naming one that still exists, as the service does.
// Safe to use from the server's threads.
class ConnectionTable {
 public:
  // The new connection, or the id of the oldest one standing in its way.
  std::variant<Connection, std::string> open(const std::string& accountId, const Node& node) {
    const std::lock_guard lock(mutex_);
    std::vector<const Connection*> held;
    for (const Connection& connection : connections_) {
      if (connection.accountId == accountId) held.push_back(&connection);
    }
    if (static_cast<int>(held.size()) >= limit_) return held.front()->id;
    Connection connection{randomUuid(), accountId, &node, utcNow(), randomUuid(), base64UrlEncode(randomHex(16)),
                          randomHex(4)};
    connections_.push_back(connection);
    return connection;
  }

  // The account's newest connection.
  std::optional<Connection> newest(const std::string& accountId) const {
    const std::lock_guard lock(mutex_);
    for (auto connection = connections_.rbegin(); connection != connections_.rend(); ++connection) {
      if (connection->accountId == accountId) return *connection;
    }
    return std::nullopt;
  }

  // False when the account has no connection of that id.
  bool close(const std::string& accountId, const std::string& id) {
    const std::lock_guard lock(mutex_);
    return std::erase_if(connections_, [&](const Connection& connection) {
             return connection.accountId == accountId && connection.id == id;
           }) > 0;
  }

  std::vector<std::string> ids() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> ids;
    for (const Connection& connection : connections_) ids.push_back(connection.id);
    return ids;
  }

  void setLimit(int limit) {
    const std::lock_guard lock(mutex_);
    limit_ = limit;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Connection> connections_;  // oldest first
  int limit_ = 1;
};

void sendUnauthorized(httplib::Response& response) {
  sendError(response, 401, "UNAUTHORIZED", "Authentication required.");
}

}  // namespace

void BackendServer::addConnectionRoutes() {
  const auto table = std::make_shared<ConnectionTable>();

  // {"limit": N}: connections an account may hold at once from now on.
  server_.Post("/testbed/connections/limit", [table](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto limit = body ? body->find("limit") : nlohmann::ordered_json::const_iterator();
    if (!body || limit == body->end() || !limit->is_number_integer() || limit->get<int>() < 1) {
      sendError(response, 400, "BAD_REQUEST", "limit is a whole number from 1");
      return;
    }
    table->setLimit(limit->get<int>());
    response.status = 204;
  });

  // The ids of every connection that exists, oldest first.
  server_.Get("/testbed/connections", [table](const httplib::Request&, httplib::Response& response) {
    sendJson(response, 200, table->ids());
  });

  api(Method::Post, "/connections/connect", [this, table](const httplib::Request& request,
                                                          httplib::Response& response) {
    const auto account = bearerAccount(request);
    if (!account) return sendUnauthorized(response);
    const auto body = jsonObjectBody(request);
    if (!body) return sendError(response, 422, "VALIDATION_ERROR", "The request body is a JSON object.");
    const Node* node = &kNodes[0];
    if (const auto preferred = body->find("preferredNodeId"); preferred != body->end()) {
      node = preferred->is_string() ? findNode(preferred->get<std::string>()) : nullptr;
      if (!node) return sendError(response, 404, "NOT_FOUND", "Server not found.");
    }
    const auto opened = table->open(account->id, *node);
    if (const auto* existing = std::get_if<std::string>(&opened)) {
      return sendError(response, 400, "ALREADY_CONNECTED",
                       "User already connected: connection " + *existing + " is still active.");
    }
    sendJson(response, 200, connectAnswer(std::get<Connection>(opened)));
  });

  // No connection is answered as null.
  api(Method::Get, "/connections/active", [this, table](const httplib::Request& request, httplib::Response& response) {
    const auto account = bearerAccount(request);
    if (!account) return sendUnauthorized(response);
    const auto connection = table->newest(account->id);
    sendJson(response, 200, connection ? activeAnswer(*connection) : nlohmann::ordered_json());
  });

  api(Method::Delete, "/connections/([^/]+)", [this, table](const httplib::Request& request,
                                                            httplib::Response& response) {
    const auto account = bearerAccount(request);
    if (!account) return sendUnauthorized(response);
    if (!table->close(account->id, request.matches[1].str())) {
      return sendError(response, 404, "NOT_FOUND", "Connection not found.");
    }
    sendJson(response, 200, {{"message", "Disconnected."}});
  });
}

}  // namespace morvane::testbed
