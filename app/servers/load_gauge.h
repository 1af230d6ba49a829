#pragma once

#include <QWidget>

namespace morvane {

// A location's load as a small gauge: "50%" over a bar.
class LoadGauge final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 28;

  explicit LoadGauge(double percent = 0, QWidget* parent = nullptr);

  double percent() const { return percent_; }
  void setPercent(double percent);

  QSize sizeHint() const override { return {kWidth, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double percent_;
};

}  // namespace morvane
