#pragma once

#include <QString>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/shell/state/value_equality.h"
#include "app/support/chat_message.h"

namespace morvane {

// The support conversation as the backend has it.
struct ChatThread {
  // Oldest first.
  std::vector<ChatMessage> messages;
  // "queued" while the user waits for an agent.
  QString status = QStringLiteral("bot");
  int queuePosition = 0;

  // A body that is not an object reads as an empty conversation; items of
  // `messages` that are not objects are skipped. Throws ModelFormatError
  // when `messages` is not a list or `queuePosition` not a number.
  static ChatThread fromJson(const nlohmann::ordered_json& body);

  bool operator==(const ChatThread&) const = default;
  std::size_t hash() const { return hashFields(messages, status, queuePosition); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::ChatThread> : morvane::ValueHash {};
