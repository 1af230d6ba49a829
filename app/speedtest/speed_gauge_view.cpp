/*
 * Draws the square gauge from one stored Look. setLook replaces that Look, renames the widget for
 * screen readers and asks for a repaint. Each repaint builds a SpeedGaugePainter from the Look to
 * draw the dial, then lays the idle disc, or the phase name, rate and unit, over it. Nothing here
 * keeps time: pulse, spin and particles move only when a caller hands in a new Look.
 */
#include "app/speedtest/speed_gauge_view.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/connection/home/home_text.h"
#include "app/l10n/current_app_l10n.h"
#include "app/speedtest/format_mbps.h"
#include "app/speedtest/gauge_fraction.h"
#include "app/speedtest/speed_look.h"
#include "app/speedtest/speed_test_colours.h"
#include "app/speedtest/speed_test_text.h"
#include "toolkit/ui/paint/gaussian_glow.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kGoDisc = 140;

}  // namespace

SpeedGaugeView::SpeedGaugeView(QWidget* parent) : QWidget(parent) {
  setFixedSize(kSide, kSide);
  // Reapplies the stored look to rebuild the accessible name in the new language. The parameter is
  // taken by value, so look_ is copied before setLook moves that copy back into it.
  showAppTexts(this, [this](const AppL10n&) { setLook(look_); });
}

void SpeedGaugeView::setLook(Look look) {
  look_ = std::move(look);
  const AppL10n& texts = AppL10n::of(this);
  // While idle no rate is drawn, so the name is the disc's own label instead of a phase and a
  // number.
  setAccessibleName(look_.phase == SpeedTestPhase::idle
                        ? texts.go()
                        : QStringLiteral("%1 %2 Mbps").arg(phaseName(texts, look_.phase), formatMbps(look_.displayedMbps)));
  update();
}

SpeedGaugePainter SpeedGaugeView::painter() const {
  const auto [first, second] = speed_colours::ofPhase(look_.phase);
  // Particles belong to the two transfers alone. Ping sets only the last field, so its spinner
  // turns without them, and idle and done set neither.
  const bool active = look_.phase == SpeedTestPhase::download || look_.phase == SpeedTestPhase::upload;
  // Filled by position: the values must keep the order in which SpeedGaugePainter declares its
  // fields.
  return {gaugeFraction(look_.displayedMbps), first,  second, look_.pulse, look_.spin, look_.particles, active,
          active || look_.phase == SpeedTestPhase::ping};
}

void SpeedGaugeView::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  canvas.setRenderHint(QPainter::Antialiasing);
  painter().paint(canvas, size());
  if (look_.phase == SpeedTestPhase::idle) {
    paintGo(canvas);
  } else {
    paintRate(canvas);
  }
}

void SpeedGaugeView::paintGo(QPainter& painter) const {
  const auto [first, second] = speed_colours::ofPhase(look_.phase);
  const QPointF centre = QRectF(rect()).center();
  // The glow's opacity runs from 0.35 at pulse 0 to 0.75 at pulse 1. It goes down before the
  // opaque disc, which covers its middle.
  toolkit::ui::paintGaussianGlow(painter, centre, kGoDisc / 4, glowOf(first, 0.35 + 0.4 * look_.pulse));
  const QRectF disc(centre - QPointF(kGoDisc / 2, kGoDisc / 2), QSizeF(kGoDisc, kGoDisc));
  paintLabelledDisc(painter, disc, {first, second}, homeFont(this, toolkit::ui::fonts::inter, 30, 800),
                    AppL10n::of(this).go().toUpper());
}

void SpeedGaugeView::paintRate(QPainter& painter) const {
  const auto [first, second] = speed_colours::ofPhase(look_.phase);
  const QPointF centre = QRectF(rect()).center();
  QFont name = homeFont(this, toolkit::ui::fonts::inter, 12, 600);
  // Spacing would break the joined letters of right-to-left scripts.
  if (layoutDirection() == Qt::LeftToRight) name.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  painter.setFont(name);
  painter.setPen(first);
  painter.drawText(QRectF(0, centre.y() - 62, width(), 20), Qt::AlignCenter,
                   phaseName(AppL10n::of(this), look_.phase).toUpper());

  // The number's shimmer: a light band sweeping across it with the spin.
  const QRectF number(0, centre.y() - 42, width(), 70);
  const QString rate = formatMbps(look_.displayedMbps);
  const QFont numberFont = homeFont(this, toolkit::ui::fonts::inter, 58, 200);
  const double textWidth = QFontMetricsF(numberFont).horizontalAdvance(rate);
  const double left = centre.x() - textWidth / 2;
  // The band's centre travels two text widths, starting half a width before the text. For a rate
  // 100 wide centred at 160, the text spans 110 to 210 and the centre goes from 60 at spin 0,
  // through 160 at 0.5, to 260 at 1. Both ends lie off the text, so the restart is not seen.
  const double sweep = left - textWidth / 2 + look_.spin * textWidth * 2;
  QLinearGradient shimmer(QPointF(sweep - 30, 0), QPointF(sweep + 30, 0));
  shimmer.setColorAt(0, Qt::white);
  shimmer.setColorAt(0.5, QColor(0xE0, 0xF7, 0xFF));
  shimmer.setColorAt(1, Qt::white);
  painter.setFont(numberFont);
  // Text is drawn with the pen, so the gradient has to be the pen's brush to colour the digits.
  painter.setPen(QPen(QBrush(shimmer), 1));
  painter.drawText(number, Qt::AlignCenter, rate);

  painter.setFont(homeFont(this, toolkit::ui::fonts::inter, 14, 500));
  painter.setPen(speed_colours::white(0.5));
  painter.drawText(QRectF(0, centre.y() + 30, width(), 22), Qt::AlignCenter, QStringLiteral("Mbps"));
}

}  // namespace morvane
