#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/support/agent_status.h"
#include "app/support/chat_message.h"

namespace morvane {

class SupportChatApi;

// What the support chat screen shows and does while it is open: it polls
// the conversation every 4 s and the agents' availability every 20 s,
// reloads the conversation at every change of the unread chat count, and
// echoes a sent message at once. Answers replace what they answer for
// wholesale, the last to arrive winning. After close() nothing changes any
// more: timers and the counter's listener are gone and late answers are
// dropped. Owned by a shared_ptr; each running call keeps it alive.
class SupportChatViewState final : public QObject, public std::enable_shared_from_this<SupportChatViewState> {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kThreadPollInterval{4'000};
  static constexpr std::chrono::milliseconds kAgentPollInterval{20'000};

  explicit SupportChatViewState(std::shared_ptr<SupportChatApi> api);

  // The screen opened: both reloads now, then the polls and the listener.
  void startChatPolling();
  QCoro::Task<> refreshChatThread();
  QCoro::Task<> refreshAgentStatus();
  // Sends `typed` without its outer white space, unless that leaves nothing
  // or a send is running; then clearInput() runs before the backend is asked.
  QCoro::Task<> sendSupportMessage(QString typed, std::function<void()> clearInput);
  // The screen closed.
  void close();

  bool isShown() const { return shown_; }
  bool isPolling() const { return threadPoll_.isActive() || agentPoll_.isActive(); }
  bool listensToUnreadCount() const { return static_cast<bool>(unreadListener_); }

  const std::vector<ChatMessage>& messages() const { return messages_; }
  const QString& threadStatus() const { return threadStatus_; }
  int queuePosition() const { return queuePosition_; }
  const AgentStatus& agentStatus() const { return agentStatus_; }
  bool isLoading() const { return loading_; }
  bool isSending() const { return sending_; }

 signals:
  // Draw again.
  void changed();
  // Bring the end of the list into view.
  void scrollToEndRequested();

 private:
  std::shared_ptr<SupportChatApi> api_;
  QTimer threadPoll_;
  QTimer agentPoll_;
  QMetaObject::Connection unreadListener_;
  bool shown_ = true;
  std::vector<ChatMessage> messages_;
  QString threadStatus_ = QStringLiteral("bot");
  int queuePosition_ = 0;
  AgentStatus agentStatus_;
  bool loading_ = true;
  bool sending_ = false;
};

}  // namespace morvane
