#pragma once

#include <QWidget>

namespace morvane {

// What the chat shows before there is any message: a support agent, "How
// can we help?" and an invitation to write.
class ChatEmptyState final : public QWidget {
  Q_OBJECT

 public:
  explicit ChatEmptyState(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace morvane
