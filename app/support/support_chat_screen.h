#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/support/chat_message.h"

class QScrollArea;
class QVBoxLayout;

namespace toolkit::ui {
class CircularProgress;
class Router;
}  // namespace toolkit::ui

namespace morvane {

class ChatBubble;
class ChatEmptyState;
class ChatInputBar;
class ChatQueueBanner;
class ChatScrollToEnd;
class SupportChatApi;
class SupportChatViewState;

// "/support": the conversation with the support team under a title bar with
// the queue banner, the message field at the bottom. It starts polling when
// made and stops when destroyed.
class SupportChatScreen final : public QWidget {
  Q_OBJECT

 public:
  SupportChatScreen(std::shared_ptr<SupportChatApi> api, toolkit::ui::Router& router, QWidget* parent = nullptr);
  ~SupportChatScreen() override;

  const std::shared_ptr<SupportChatViewState>& viewState() const { return state_; }
  ChatQueueBanner* banner() const { return banner_; }
  toolkit::ui::CircularProgress* spinner() const { return spinner_; }
  QScrollArea* list() const { return list_; }
  ChatEmptyState* emptyState() const { return empty_; }
  ChatInputBar* inputBar() const { return input_; }
  // The bubbles shown, in order.
  const std::vector<ChatBubble*>& bubbles() const { return bubbles_; }
  bool isScrolling() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showState();
  void showMessages(const std::vector<ChatMessage>& messages);
  void send();

  std::shared_ptr<SupportChatViewState> state_;
  ChatQueueBanner* banner_;
  toolkit::ui::CircularProgress* spinner_;
  QScrollArea* list_;
  QVBoxLayout* column_ = nullptr;
  ChatEmptyState* empty_;
  ChatInputBar* input_;
  std::unique_ptr<ChatScrollToEnd> scrollToEnd_;
  std::vector<ChatBubble*> bubbles_;
  std::vector<ChatMessage> shown_;
};

}  // namespace morvane
