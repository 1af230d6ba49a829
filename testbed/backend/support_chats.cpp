/*
 * Keeps the support desk's state in memory and renders it as JSON whose members stay in the order
 * written here. Every method takes the one mutex for its whole run, so a reader sees a message or
 * a queue change either completely or not at all.
 */
#include "testbed/backend/support_chats.h"

#include "testbed/backend/utc_time.h"

namespace morvane::testbed {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

Json SupportChats::agentStatus() const {
  const std::lock_guard lock(mutex_);
  return {{"online", online_}, {"queueDepth", queueDepth_}};
}

Json SupportChats::thread(const std::string& accountId) const {
  const std::lock_guard lock(mutex_);
  const auto found = conversations_.find(accountId);
  // An account without an entry reads as a default conversation: "bot", position 0, no messages.
  // Using find() keeps this read from creating an entry.
  const Conversation conversation = found == conversations_.end() ? Conversation{} : found->second;
  // Starts as an array so that an empty conversation gives [] and not null.
  Json messages = Json::array();
  for (const Message& message : conversation.messages) {
    messages.push_back({{"id", message.id},
                        {"senderType", message.senderType},
                        {"body", message.body},
                        {"createdAt", message.createdAt}});
  }
  return {{"conversation", {{"id", "conversation-" + accountId}, {"status", conversation.status}}},
          {"messages", std::move(messages)},
          {"queuePosition", conversation.queuePosition}};
}

Json SupportChats::addMessage(const std::string& accountId, const std::string& senderType, const std::string& body) {
  const std::lock_guard lock(mutex_);
  // The counter is shared by all accounts: after "message-1" for one account, the next message of
  // another is "message-2".
  Message message{"message-" + std::to_string(++made_), senderType, body, utcNow()};
  conversations_[accountId].messages.push_back(message);
  return {{"id", message.id}, {"senderType", message.senderType}, {"body", message.body},
          {"createdAt", message.createdAt}};
}

void SupportChats::setAgents(bool online, int queueDepth) {
  const std::lock_guard lock(mutex_);
  online_ = online;
  queueDepth_ = queueDepth;
}

void SupportChats::setQueue(const std::string& accountId, const std::string& status, int position) {
  const std::lock_guard lock(mutex_);
  Conversation& conversation = conversations_[accountId];
  conversation.status = status;
  conversation.queuePosition = position;
}

}  // namespace morvane::testbed
