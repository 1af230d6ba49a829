/*
 * Keeps the three results as formatted strings and paints them in equal cells on a frosted band.
 * setResults renames and repaints the strip only when one of those strings has changed, while a
 * change of language does both regardless. Painting works out left-to-right boxes and sends dots
 * and text through placed, so one layout serves both directions.
 */
#include "app/speedtest/speed_live_strip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/connection/home/home_text.h"
#include "app/l10n/current_app_l10n.h"
#include "app/speedtest/format_mbps.h"
#include "app/speedtest/speed_test_colours.h"
#include "app/speedtest/speed_look.h"
#include "toolkit/ui/paint/gaussian_glow.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {

SpeedLiveStrip::SpeedLiveStrip(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  // Fills values_ before anything reads it: showName and paintEvent index three entries without
  // checking. The dashes differ from the empty list, so the early return is not taken here.
  setResults(std::nullopt, std::nullopt, std::nullopt);
  showAppTexts(this, [this](const AppL10n&) {
    showName();
    update();
  });
}

void SpeedLiveStrip::setResults(std::optional<double> downloadMbps, std::optional<double> uploadMbps,
                                std::optional<int> pingMs) {
  const QStringList values{formatMbps(downloadMbps), formatMbps(uploadMbps), formatMilliseconds(pingMs)};
  // Compares what is shown, not the numbers: 250 and 250.4 both read "250", so going from one to
  // the other costs no repaint.
  if (values == values_) return;
  values_ = values;
  showName();
  update();
}

void SpeedLiveStrip::showName() {
  const AppL10n& texts = AppL10n::of(this);
  // One arg call with all six strings fills the markers in a single pass, so a percent sign inside
  // a label or value is not taken for a marker.
  setAccessibleName(QStringLiteral("%1 %2, %3 %4, %5 %6")
                        .arg(texts.download(), values_[0], texts.upload(), values_[1], texts.ping(), values_[2]));
}

QStringList SpeedLiveStrip::values() const { return values_; }

QPainterPath SpeedLiveStrip::glass() const { return frostedGlass(rect(), 18); }

void SpeedLiveStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF band = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  paintFrostedGlass(painter, glass());

  const AppL10n& texts = AppL10n::of(this);
  const QString labels[] = {texts.download().toUpper(), texts.upload().toUpper(), texts.ping().toUpper()};
  const QColor dots[] = {speed_colours::download, speed_colours::upload, speed_colours::ping};
  const double cell = band.width() / 3;
  const QFont labelFont = homeFont(this, toolkit::ui::fonts::inter, 10, 600);
  const QFont valueFont = homeFont(this, toolkit::ui::fonts::inter, 21, 300);
  for (int i = 0; i < 3; ++i) {
    // Placed left to right, then mirrored as a whole for right to left.
    const Qt::LayoutDirection direction = layoutDirection();
    const QRectF box(band.left() + i * cell, band.top(), cell, band.height());
    if (i > 0) {
      painter.setPen(QPen(speed_colours::white(0.08), 1));
      // The dividers need no mirroring: the band is centred in the widget, so the lines at one and
      // two thirds swap places when flipped.
      painter.drawLine(QPointF(box.left(), box.top() + 16), QPointF(box.left(), box.bottom() - 16));
    }
    const QFontMetricsF labelMetrics(labelFont);
    const double labelWidth = labelMetrics.horizontalAdvance(labels[i]);
    const double dotGap = 10;
    // Centres dot and label as one group. With a label 60 wide in a cell centred at 100, left is
    // 65: the dot spans 65 to 71 and the text starts at 75.
    const double left = box.center().x() - (labelWidth + dotGap) / 2;
    const QPointF dot = placed(QRectF(left, box.top() + 19, 6, 6), width(), direction).center();
    toolkit::ui::paintGaussianGlow(painter, dot, 3, glowOf(dots[i], 0.6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dots[i]);
    painter.drawEllipse(dot, 3, 3);
    painter.setFont(labelFont);
    painter.setPen(speed_colours::white(0.38));
    painter.drawText(placed(QRectF(left + dotGap, box.top() + 14, labelWidth + 2, 16), width(), direction),
                     placed(Qt::AlignLeft | Qt::AlignVCenter, direction), labels[i]);
    painter.setFont(valueFont);
    painter.setPen(Qt::white);
    // Centred text needs only its box mirrored, not its alignment.
    painter.drawText(placed(QRectF(box.left(), box.top() + 32, box.width(), 34), width(), direction), Qt::AlignCenter,
                     values_[i]);
  }
}

}  // namespace morvane
