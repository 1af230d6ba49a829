#pragma once

#include <QPlainTextEdit>
#include <QWidget>

namespace morvane {

class ChatSendButton;

// The strip along the bottom of the chat: the message field filling the
// width (one line high at first, growing with its text to four lines; Enter
// starts a new line, Tab moves on) and the send button at its end.
class ChatInputBar final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxLines = 4;
  static constexpr int kBottomInset = 12;

  explicit ChatInputBar(QWidget* parent = nullptr);

  QPlainTextEdit* field() const { return field_; }
  ChatSendButton* sendButton() const { return send_; }
  // How many lines the field shows now.
  int shownLines() const { return shownLines_; }

  void setSending(bool sending);

 signals:
  void sendRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void placeMargins();
  void fitToText();
  void restyle();
  QRectF fieldBox() const;

  QPlainTextEdit* field_;
  ChatSendButton* send_;
  int shownLines_ = 1;
};

}  // namespace morvane
