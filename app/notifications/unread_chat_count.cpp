/*
 * Keeps one process-wide number and signals when it really changes, so setting the same count
 * again stays silent.
 */
#include "app/notifications/unread_chat_count.h"

namespace morvane {

UnreadChatCount& UnreadChatCount::instance() {
  static auto* count = new UnreadChatCount;
  return *count;
}

void UnreadChatCount::setValue(int value) {
  if (value == value_) return;
  value_ = value;
  emit changed(value_);
}

}  // namespace morvane

#include "moc_unread_chat_count.cpp"
