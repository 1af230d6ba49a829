/*
 * Builds a message from JSON and sorts senders into the user, automated ones and the rest. Absent
 * or null members leave the struct's defaults in place, so a message without a sender counts as a
 * system one.
 */
#include "app/support/chat_message.h"

#include "app/auth/json_fields.h"
#include "app/backend/parse_date_time.h"
#include "app/support/chat_json.h"

namespace morvane {

ChatMessage ChatMessage::fromJson(const nlohmann::ordered_json& json) {
  ChatMessage message;
  if (const auto* sender = chatMember(json, "senderType")) message.senderType = chatText(*sender);
  if (const auto* body = chatMember(json, "body")) message.body = chatText(*body);
  // Read only to check it: an unparseable time stamp is no error.
  if (const std::optional<QString> createdAt = optionalText(json, "createdAt")) parseDateTimeOrNull(*createdAt);
  return message;
}

// The comparison is exact: "User" is not the user.
bool isFromUser(const ChatMessage& message) { return message.senderType == QLatin1String("user"); }

bool isBotOrSystem(const ChatMessage& message) {
  return message.senderType == QLatin1String("bot") || message.senderType == QLatin1String("system");
}

}  // namespace morvane
