/*
 * Holds the chat's state and keeps it fresh from two timers, one for the conversation and one for
 * agent availability. Each refresh stores its answer and emits changed; a send adds a local echo
 * first, then posts and refreshes. close() ends the polling, and refreshes already under way check
 * shown_ before they touch the state.
 */
#include "app/support/support_chat_view_state.h"

#include "app/notifications/unread_chat_count.h"
#include "app/shell/state/spawn_detached.h"
#include "app/support/support_chat_api.h"

namespace morvane {

SupportChatViewState::SupportChatViewState(std::shared_ptr<SupportChatApi> api) : api_(std::move(api)) {
  threadPoll_.setInterval(kThreadPollInterval);
  agentPoll_.setInterval(kAgentPollInterval);
  connect(&threadPoll_, &QTimer::timeout, this, [this] { spawnDetached(refreshChatThread()); });
  connect(&agentPoll_, &QTimer::timeout, this, [this] { spawnDetached(refreshAgentStatus()); });
}

void SupportChatViewState::startChatPolling() {
  // A QTimer first fires after a full interval, so the first fetches are made here.
  spawnDetached(refreshChatThread());
  spawnDetached(refreshAgentStatus());
  threadPoll_.start();
  agentPoll_.start();
  unreadListener_ = connect(&UnreadChatCount::instance(), &UnreadChatCount::changed, this,
                            [this] { spawnDetached(refreshChatThread()); });
}

QCoro::Task<> SupportChatViewState::refreshChatThread() {
  // Keeps the object alive across the await; it must already be owned by a shared_ptr.
  const auto self = shared_from_this();
  std::optional<ChatThread> thread;
  try {
    thread = co_await api_->fetchChatThread();
  } catch (...) {
    // Polling goes on; before the first answer the spinner gives way to the empty state.
    if (!shown_) co_return;
    loading_ = false;
    emit changed();
    co_return;
  }
  if (!shown_) co_return;
  // Compared before the move below. A shorter list counts too: 13 shown and 14 fetched scrolls, 12
  // and 12 does not.
  const bool grew = thread->messages.size() != messages_.size();
  messages_ = std::move(thread->messages);
  threadStatus_ = std::move(thread->status);
  queuePosition_ = thread->queuePosition;
  loading_ = false;
  emit changed();
  if (grew) emit scrollToEndRequested();
}

QCoro::Task<> SupportChatViewState::refreshAgentStatus() {
  const auto self = shared_from_this();
  try {
    const AgentStatus status = co_await api_->fetchAgentStatus();
    if (!shown_) co_return;
    agentStatus_ = status;
    emit changed();
  } catch (...) {
    // The last availability stays.
  }
}

QCoro::Task<> SupportChatViewState::sendSupportMessage(QString typed, std::function<void()> clearInput) {
  const auto self = shared_from_this();
  const QString text = typed.trimmed();
  // While one send runs, another returns here with its text still in the field.
  if (text.isEmpty() || sending_) co_return;
  sending_ = true;
  messages_.push_back(ChatMessage{QStringLiteral("user"), text});
  emit changed();
  clearInput();
  emit scrollToEndRequested();
  try {
    co_await api_->sendChatMessage(text);
  } catch (...) {
    // Silent: the echo stays until the next answer replaces the list.
  }
  if (shown_) {
    sending_ = false;
    emit changed();
  }
  // Also runs after a failed post, so a successful fetch replaces the echo with what the backend
  // holds.
  co_await refreshChatThread();
}

void SupportChatViewState::close() {
  shown_ = false;
  threadPoll_.stop();
  agentPoll_.stop();
  disconnect(unreadListener_);
  unreadListener_ = {};
}

}  // namespace morvane

#include "moc_support_chat_view_state.cpp"
