#pragma once

#include <QWidget>

#include "app/support/chat_bubble_painter.h"
#include "app/support/chat_message.h"

namespace morvane {

// One message of the chat list, as ChatBubblePainter draws it in the
// screen's colours. Its height follows its width; a screen reader reads the
// message with who wrote it.
class ChatBubble final : public QWidget {
  Q_OBJECT

 public:
  explicit ChatBubble(ChatMessage message, QWidget* parent = nullptr);

  const ChatMessage& message() const { return message_; }
  ChatBubblePainter::Kind kind() const { return ChatBubblePainter::kindOf(message_); }
  // Where the bubble lies within this row.
  QRectF bubbleRect() const { return painter().bubbleRect(size()); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChatBubblePainter painter() const;

  ChatMessage message_;
};

}  // namespace morvane
