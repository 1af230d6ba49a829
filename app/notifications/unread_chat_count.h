#pragma once

#include <QObject>

namespace morvane {

// The process-wide count of chat pushes received while the app runs,
// starting at 0, made on first use and never disposed. Observers hear of
// every change.
class UnreadChatCount final : public QObject {
  Q_OBJECT

 public:
  static UnreadChatCount& instance();

  int value() const { return value_; }
  void setValue(int value);

 signals:
  void changed(int value);

 private:
  UnreadChatCount() = default;

  int value_ = 0;
};

}  // namespace morvane
