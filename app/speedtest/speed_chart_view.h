#pragma once

#include <QWidget>

#include "app/speedtest/speed_chart_painter.h"

namespace morvane {

// The full-width, 96-high chart of the phase's smoothed rate.
class SpeedChartView final : public QWidget {
 public:
  static constexpr int kHeight = 96;

  explicit SpeedChartView(QWidget* parent = nullptr);

  void setPainter(SpeedChartPainter painter);
  const SpeedChartPainter& painter() const { return painter_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SpeedChartPainter painter_;
};

}  // namespace morvane
