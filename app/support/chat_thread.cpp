/*
 * Reads the backend's conversation JSON into a ChatThread. Members that chatMember does not find
 * keep the struct's defaults, so a partial answer still gives a usable thread, while a wrongly
 * typed list or position throws.
 */
#include "app/support/chat_thread.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/auth/json_fields.h"
#include "app/support/chat_json.h"

namespace morvane {
namespace {

// Truncated towards zero, and kept within an int.
int truncatedPosition(const nlohmann::ordered_json& value) {
  if (!value.is_number()) throw ModelFormatError("queuePosition is not a number");
  if (value.is_number_integer()) {
    // Signed and unsigned are read apart because a value above the int64 range would not survive
    // get<std::int64_t>. 3000000000 ends as 2147483647.
    const auto whole = value.is_number_unsigned() ? static_cast<long double>(value.get<std::uint64_t>())
                                                   : static_cast<long double>(value.get<std::int64_t>());
    return static_cast<int>(std::clamp<long double>(whole, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
  }
  const double number = std::trunc(value.get<double>());
  // Must come before the cast: clamping leaves NaN as it is, and converting NaN to int is
  // undefined. 3.9 arrives here as 3.
  if (!std::isfinite(number)) throw ModelFormatError("queuePosition is not a finite number");
  return static_cast<int>(
      std::clamp<double>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

ChatThread ChatThread::fromJson(const nlohmann::ordered_json& body) {
  const nlohmann::ordered_json& json = chatObject(body);
  ChatThread thread;
  // A conversation of another type is passed over, not refused, and the status stays "bot".
  if (const auto* conversation = chatMember(json, "conversation"); conversation && conversation->is_object()) {
    if (const auto* status = chatMember(*conversation, "status")) thread.status = chatText(*status);
  }
  if (const auto* messages = chatMember(json, "messages")) {
    if (!messages->is_array()) throw ModelFormatError("messages is not a list");
    for (const nlohmann::ordered_json& item : *messages) {
      if (item.is_object()) thread.messages.push_back(ChatMessage::fromJson(item));
    }
  }
  if (const auto* position = chatMember(json, "queuePosition")) thread.queuePosition = truncatedPosition(*position);
  return thread;
}

}  // namespace morvane
