#pragma once

#include <QColor>
#include <QWidget>

#include "app/privacy/score_ring_painter.h"

namespace morvane {

// The score ring, 160 x 160, with the score and "PRIVACY SCORE" in its middle.
class PrivacyScoreGauge final : public QWidget {
 public:
  static constexpr int kSide = 160;

  explicit PrivacyScoreGauge(QWidget* parent = nullptr);

  void setScore(int score, const QColor& colour);
  int score() const { return score_; }
  const ScoreRingPainter& ring() const { return ring_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int score_ = 0;
  ScoreRingPainter ring_;
};

}  // namespace morvane
