/*
 * Turns the support chat's calls into requests on one shared ApiClient and parses the two GET
 * answers into models; a failure at either step leaves through the awaited task.
 */
#include "app/support/support_chat_api.h"

#include "app/backend/api_client.h"

namespace morvane {

SupportChatApi::SupportChatApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<AgentStatus> SupportChatApi::fetchAgentStatus() {
  const HttpResponse response = co_await client_->get(QStringLiteral("/chat/agent-status"));
  co_return AgentStatus::fromJson(response.body);
}

QCoro::Task<ChatThread> SupportChatApi::fetchChatThread() {
  const HttpResponse response = co_await client_->get(QStringLiteral("/chat/thread"));
  co_return ChatThread::fromJson(response.body);
}

QCoro::Task<> SupportChatApi::sendChatMessage(QString text) {
  // An ordered object, so "body" is written before "channel"; the text goes out as UTF-8.
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["body"] = text.toStdString();
  body["channel"] = "app";
  co_await client_->post(QStringLiteral("/chat/message"), std::move(body));
}

}  // namespace morvane
