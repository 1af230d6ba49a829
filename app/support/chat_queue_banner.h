#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace morvane {

// The line under the chat's title: the user's place in the queue, else
// whether agents are online.
struct ChatQueueLine {
  enum class Dot { Queued, Online, Offline };

  Dot dot = Dot::Offline;
  QString text;

  // The first that holds: queued with a position above 0, online, offline.
  static ChatQueueLine of(bool online, const QString& threadStatus, int queuePosition);
  bool operator==(const ChatQueueLine&) const = default;
};

// ChatQueueLine drawn as a coloured dot and its text, 40 high.
class ChatQueueBanner final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 40;

  explicit ChatQueueBanner(QWidget* parent = nullptr);

  void setLine(const ChatQueueLine& line);
  const ChatQueueLine& line() const { return line_; }
  QColor dotColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChatQueueLine line_ = ChatQueueLine::of(false, QString(), 0);
};

}  // namespace morvane
