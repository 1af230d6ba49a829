#pragma once

#include <QDateTime>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace morvane {

// The time since a connection started, HH:MM:SS in JetBrains Mono, drawn
// again every second from its creation to its removal.
class ConnectionTimerText final : public QWidget {
  Q_OBJECT

 public:
  explicit ConnectionTimerText(std::optional<QDateTime> startedAt, QWidget* parent = nullptr);

  // Zero when startedAt is none or lies after now.
  static QString elapsedText(const std::optional<QDateTime>& startedAt, const QDateTime& now);

  QString text() const;
  const QTimer& timer() const { return timer_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QDateTime> startedAt_;
  QTimer timer_;
};

}  // namespace morvane
