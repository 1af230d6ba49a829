/*
 * Paints a glowing, labelled disc in the middle of a widget that is larger than the disc by the
 * glow's room on each side. The label is looked up at paint time, so a text change needs only a
 * repaint, and the pulse changes nothing but the glow's strength.
 */
#include "app/speedtest/speed_again_button.h"

#include <QPainter>

#include "app/connection/home/home_text.h"
#include "app/l10n/current_app_l10n.h"
#include "app/speedtest/speed_look.h"
#include "app/speedtest/speed_test_colours.h"
#include "toolkit/ui/paint/blurred_disc.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {

SpeedAgainButton::SpeedAgainButton(QWidget* parent) : QWidget(parent) {
  // 92 + 2 x 40 makes the widget 172 a side.
  setFixedSize(kSide + 2 * kGlow, kSide + 2 * kGlow);
  showAppTexts(this, [this](const AppL10n& texts) {
    setAccessibleName(texts.again());
    update();
  });
}

void SpeedAgainButton::setPulse(double pulse) {
  // An unchanged pulse schedules no repaint.
  if (pulse == pulse_) return;
  pulse_ = pulse;
  update();
}

void SpeedAgainButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  // Opacity runs from 0.35 at pulse 0 to 0.75 at pulse 1; painted first, so the disc covers the
  // glow's middle.
  toolkit::ui::paintBlurredDisc(painter, centre, kSide / 2.0, kGlowSigma, glowOf(speed_colours::cyan, 0.35 + 0.4 * pulse_));
  const QRectF disc(centre - QPointF(kSide / 2.0, kSide / 2.0), QSizeF(kSide, kSide));
  paintLabelledDisc(painter, disc, {speed_colours::cyan, speed_colours::blue},
                    homeFont(this, toolkit::ui::fonts::inter, 15, 800), AppL10n::of(this).again().toUpper());
}

}  // namespace morvane
