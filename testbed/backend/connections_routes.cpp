/*
 * Serves the connection endpoints, and two control endpoints for the per-account limit and the
 * list of open ids. The API handlers first find the caller's account, then ask the connection
 * table, then turn its result into JSON. The nodes live in a constant table here, and connections
 * point into it. The control routes are registered directly on the server, so they need no
 * signature and meet no faults.
 */
#include <string>
#include <variant>

#include "testbed/backend/backend_server.h"

namespace morvane::testbed {
namespace {

// The nodes a connection can be made to: the ids of the default location list.
// Each answers with an address of its own, so a switch shows in the tunnel.
constexpr Node kNodes[] = {
    {"de-fra-1", "Frankfurt 1", "DE", "Germany", "Frankfurt", "127.0.0.1"},
    {"nl-ams-1", "Amsterdam 1", "NL", "Netherlands", "Amsterdam", "127.0.0.2"},
    {"us-nyc-1", "New York 1", "US", "United States", "New York", "127.0.0.3"},
    {"jp-tyo-1", "Tokyo 1", "JP", "Japan", "Tokyo", "127.0.0.4"},
};

const Node* findNode(const std::string& id) {
  for (const Node& node : kNodes) {
    // Compares contents, as one side is a std::string. The pointer leads into a constant with
    // static lifetime, so connections may keep it.
    if (id == node.id) return &node;
  }
  return nullptr;
}

// The one answer that carries the tunnel credentials: activeAnswer leaves out uuid, publicKey and
// shortId, so a client has to keep them from here.
nlohmann::ordered_json connectAnswer(const Connection& connection) {
  return {{"connectionId", connection.id},
          {"nodeId", connection.node->id},
          {"nodeName", connection.node->name},
          {"nodeCountry", connection.node->country},
          {"protocol", connection.protocol},
          {"serverAddress", connection.node->serverAddress},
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
          {"protocol", connection.protocol},
          {"startedAt", connection.startedAt}};
}

}  // namespace

void BackendServer::addConnectionRoutes() {
  ConnectionTable* const table = &connections_;

  // {"limit": N}: connections an account may hold at once from now on.
  server_.Post("/testbed/connections/limit", [table](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    // Without a body the iterator is only a placeholder that gives both branches one type. It must
    // not be compared, which the test of body at the start of the next condition ensures.
    const auto limit = body ? body->find("limit") : nlohmann::ordered_json::const_iterator();
    // The order matters: the number is read only once it is known to exist and to be an integer. 0
    // and 2.0 are refused, 1 passes.
    if (!body || limit == body->end() || !limit->is_number_integer() || limit->get<int>() < 1) {
      sendError(response, 400, "BAD_REQUEST", "limit is a whole number from 1");
      return;
    }
    table->setLimit(limit->get<int>());
    response.status = 204;
  });

  // The ids of every connection that exists, oldest first.
  server_.Get("/testbed/connections", [table](const httplib::Request&, httplib::Response& response) {
    // The list converts to a JSON array of texts; with nothing open that is [].
    sendJson(response, 200, table->ids());
  });

  api(Method::Post, "/connections/connect", [this, table](const httplib::Request& request,
                                                          httplib::Response& response) {
    // The token is checked before the body, so a caller without a valid one gets 401 even when the
    // body is bad too.
    const auto account = bearerAccount(request);
    if (!account) return sendUnauthorized(response);
    const auto body = jsonObjectBody(request);
    if (!body) return sendError(response, 422, "VALIDATION_ERROR", "The request body is a JSON object.");
    // The first node is the default when preferredNodeId is absent.
    const Node* node = &kNodes[0];
    if (const auto preferred = body->find("preferredNodeId"); preferred != body->end()) {
      // Absent and null differ: {"preferredNodeId": null} is no text, so it ends in the same 404
      // as an unknown id.
      node = preferred->is_string() ? findNode(preferred->get<std::string>()) : nullptr;
      if (!node) return sendError(response, 404, "NOT_FOUND", "Server not found.");
    }
    const auto opened = table->open(account->id, *node);
    // The variant holds a text only when the limit refused the connection. The text is the id of
    // the account's oldest open one, which the client can pass to the delete endpoint before
    // trying again.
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
    // With a limit above 1 several may be open; just the newest is shown.
    const auto connection = table->newest(account->id);
    sendJson(response, 200, connection ? activeAnswer(*connection) : nlohmann::ordered_json());
  });

  // The group takes a single path segment as the id, without the prefix or any slash.
  api(Method::Delete, "/connections/([^/]+)", [this, table](const httplib::Request& request,
                                                            httplib::Response& response) {
    const auto account = bearerAccount(request);
    if (!account) return sendUnauthorized(response);
    // An unknown id, one already closed and one of another account all give the same 404.
    if (!table->close(account->id, request.matches[1].str())) {
      return sendError(response, 404, "NOT_FOUND", "Connection not found.");
    }
    sendJson(response, 200, {{"message", "Disconnected."}});
  });
}

}  // namespace morvane::testbed
