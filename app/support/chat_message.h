#pragma once

#include <QString>
#include <cstddef>
#include <nlohmann/json.hpp>

#include "app/shell/state/value_equality.h"

namespace morvane {

// One message of the support conversation.
struct ChatMessage {
  // "user" for the user's own, "bot" and "system" for automated ones; any
  // other sender (an agent) is a reply from support.
  QString senderType = QStringLiteral("system");
  QString body;

  // Every member is optional; `senderType` and `body` of any type are taken
  // as texts. `id` and `createdAt` are not kept; `createdAt` must be a text
  // when present (ModelFormatError), one that is no date-time passes.
  static ChatMessage fromJson(const nlohmann::ordered_json& json);

  bool operator==(const ChatMessage&) const = default;
  std::size_t hash() const { return hashFields(senderType, body); }
};

bool isFromUser(const ChatMessage& message);
bool isBotOrSystem(const ChatMessage& message);

}  // namespace morvane

template <>
struct std::hash<morvane::ChatMessage> : morvane::ValueHash {};
