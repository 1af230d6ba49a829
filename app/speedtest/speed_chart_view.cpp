/*
 * Shows a chart painter in a widget of fixed height: setPainter replaces the whole painter and
 * schedules a repaint, which draws it at the widget's current size.
 */
#include "app/speedtest/speed_chart_view.h"

#include <QPainter>

namespace morvane {

SpeedChartView::SpeedChartView(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SpeedChartView::setPainter(SpeedChartPainter painter) {
  painter_ = std::move(painter);
  update();
}

void SpeedChartView::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  canvas.setRenderHint(QPainter::Antialiasing);
  painter_.paint(canvas, size());
}

}  // namespace morvane
