#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <chrono>

#include "toolkit/ui/animation/animation_controller.h"

namespace morvane {

// The connection's one-word status in its colour with a glow. A new text
// crosses over in 300 ms: it fades in rising from 30 % of its height below
// while the old one fades out sinking by as much.
class StatusLabel final : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kCrossOver{300};
  static constexpr double kShift = 0.3;

  explicit StatusLabel(QWidget* parent = nullptr);

  void setText(const QString& text, const QColor& colour);
  QString text() const { return text_; }
  QColor colour() const { return colour_; }
  // The text leaving, while the cross-over runs.
  QString leavingText() const { return crossOver_.isAnimating() ? leaving_ : QString(); }
  const toolkit::ui::AnimationController& crossOver() const { return crossOver_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont font() const;

  QString text_;
  QColor colour_;
  QString leaving_;
  QColor leavingColour_;
  toolkit::ui::AnimationController crossOver_;
};

}  // namespace morvane
