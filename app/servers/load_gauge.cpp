/*
 * Wraps the load painter in a widget of fixed size. The percentage is the only state: setPercent
 * renews the accessible name with it and asks for a repaint, and paintEvent builds a fresh painter
 * from it and the current theme.
 */
#include "app/servers/load_gauge.h"

#include <QPainter>

#include "app/servers/load_gauge_painter.h"
#include "app/servers/location_figures.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

LoadGauge::LoadGauge(double percent, QWidget* parent) : QWidget(parent), percent_(percent) {
  setFixedSize(kWidth, kHeight);
  setAccessibleName(QStringLiteral("Load ") + loadText(percent_));
}

void LoadGauge::setPercent(double percent) {
  if (percent == percent_) return;
  percent_ = percent;
  // Kept in step with the figure, as the drawn text is not readable to assistive tools.
  setAccessibleName(QStringLiteral("Load ") + loadText(percent_));
  update();
}

void LoadGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  toolkit::ui::TextStyle text = toolkit::ui::themeOf(this).text.labelSmall;
  text.weight = 600;
  const LoadGaugePainter gauge{.percent = percent_, .track = AppColors::of(this).border, .font = text.font()};
  gauge.paint(painter, size());
}

}  // namespace morvane

#include "moc_load_gauge.cpp"
