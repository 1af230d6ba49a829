/*
 * Serves the app's support chat and the testbed routes that play the support side. The app's
 * routes find the account by bearer token, the testbed's queue and reply routes by email; both
 * then use the account's id with the same chat store, so a reply posted by a test lands in the
 * conversation the app reads. Handlers check the input first and change the store only when all of
 * it is valid.
 */
#include "testbed/backend/backend_server.h"

namespace morvane::testbed {
namespace {

using Json = nlohmann::ordered_json;

// The member's value when it has the type `is` checks; none otherwise.
const Json* member(const std::optional<Json>& body, const char* key, bool (Json::*is)() const noexcept) {
  // A missing body, a missing key and a wrong type all give null, so handlers need one test per
  // member. The pointer leads into `body` and is valid only as long as that object lives.
  if (!body) return nullptr;
  const auto found = body->find(key);
  if (found == body->end() || !((*found).*is)()) return nullptr;
  return &*found;
}

}  // namespace

void BackendServer::addSupportChatRoutes() {
  api(Method::Get, "/chat/agent-status", [this](const httplib::Request& request, httplib::Response& response) {
    // The account only gates access here; the status itself does not depend on it.
    if (!bearerAccount(request)) return sendError(response, 401, "UNAUTHORIZED", "Authentication required.");
    sendJson(response, 200, chats_.agentStatus());
  });

  api(Method::Get, "/chat/thread", [this](const httplib::Request& request, httplib::Response& response) {
    const auto account = bearerAccount(request);
    if (!account) return sendError(response, 401, "UNAUTHORIZED", "Authentication required.");
    sendJson(response, 200, chats_.thread(account->id));
  });

  // {"body": text, "channel": "app"}
  api(Method::Post, "/chat/message", [this](const httplib::Request& request, httplib::Response& response) {
    const auto account = bearerAccount(request);
    if (!account) return sendError(response, 401, "UNAUTHORIZED", "Authentication required.");
    const auto body = jsonObjectBody(request);
    const Json* text = member(body, "body", &Json::is_string);
    const Json* channel = member(body, "channel", &Json::is_string);
    // Empty text is refused like missing text. The channel must be a string, but its value is not
    // used further.
    if (!text || text->get<std::string>().empty() || !channel) {
      return sendError(response, 422, "VALIDATION_ERROR", "body and channel are required.");
    }
    // The sender is fixed to "user"; the app can't choose it, while the replies route takes it
    // from the request.
    sendJson(response, 201, chats_.addMessage(account->id, "user", text->get<std::string>()));
  });

  // {"online": bool, "queueDepth": N}: the agents' availability from now on.
  server_.Post("/testbed/chat/agents", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const Json* online = member(body, "online", &Json::is_boolean);
    // A whole number is required: 3 passes, while 2.5 or "3" gives null and so a 400.
    const Json* depth = member(body, "queueDepth", &Json::is_number_integer);
    if (!online || !depth) return sendError(response, 400, "BAD_REQUEST", "online and queueDepth are required");
    chats_.setAgents(online->get<bool>(), depth->get<int>());
    response.status = 204;
  });

  // {"email": ..., "status": text, "queuePosition": N}: the conversation's place.
  server_.Post("/testbed/chat/queue", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const Json* email = member(body, "email", &Json::is_string);
    const Json* status = member(body, "status", &Json::is_string);
    const Json* position = member(body, "queuePosition", &Json::is_number_integer);
    // All three are needed on every call, so status and position change together. This check
    // precedes the lookup: an incomplete request gets 400 even when the email is unknown.
    if (!email || !status || !position) {
      return sendError(response, 400, "BAD_REQUEST", "email, status and queuePosition are required");
    }
    const auto account = accounts_.find(email->get<std::string>());
    if (!account) return sendError(response, 404, "NOT_FOUND", "no such account");
    chats_.setQueue(account->id, status->get<std::string>(), position->get<int>());
    response.status = 204;
  });

  // {"email": ..., "senderType": text, "body": text}: a message from support.
  server_.Post("/testbed/chat/replies", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const Json* email = member(body, "email", &Json::is_string);
    const Json* sender = member(body, "senderType", &Json::is_string);
    const Json* text = member(body, "body", &Json::is_string);
    if (!email || !sender || !text) return sendError(response, 400, "BAD_REQUEST", "email, senderType and body are required");
    const auto account = accounts_.find(email->get<std::string>());
    if (!account) return sendError(response, 404, "NOT_FOUND", "no such account");
    // Answers with what addMessage returns, as the app's own message route does.
    sendJson(response, 201, chats_.addMessage(account->id, sender->get<std::string>(), text->get<std::string>()));
  });
}

}  // namespace morvane::testbed
