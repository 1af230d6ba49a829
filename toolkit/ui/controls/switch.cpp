/*
 * Draws a sliding on/off switch from one animated number, 0 for off and 1 for on. A change of the
 * checked state drives that number through follow, and paintEvent eases it and derives the thumb's
 * place and size, the border and the colours from it, so they stay in step.
 */
#include "toolkit/ui/controls/switch.h"

#include <QPainter>
#include <QStyle>

#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/controls/curved_value.h"
#include "toolkit/ui/controls/disabled_opacity.h"
#include "toolkit/ui/theme/lerp.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

constexpr std::chrono::milliseconds kSwitchDuration{200};
constexpr QSizeF kTrack{52, 32};
constexpr double kMargin = 4;  // room for the state layer round the thumb
constexpr double kStateLayerDiameter = 40;

}  // namespace

Switch::Switch(QWidget* parent) : ButtonBase(parent), position_(this, kSwitchDuration) {
  setCheckable(true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Listening to toggled and not to clicked makes the thumb follow setChecked calls from code as
  // well.
  connect(this, &QAbstractButton::toggled, this, &Switch::follow);
}

QSize Switch::sizeHint() const {
  return QSizeF(kTrack.width() + 2 * kMargin, kTrack.height() + 2 * kMargin).toSize();
}

void Switch::follow(bool checked) {
  // While hidden there is no slide to see, so the thumb jumps and is already in place when the
  // switch is shown.
  if (!isVisible()) {
    position_.setValue(checked ? 1 : 0);
  } else if (checked) {
    position_.forward();
  } else {
    position_.reverse();
  }
}

void Switch::paintEvent(QPaintEvent*) {
  const ThemeData& theme = themeOf(this);
  const ColourScheme& colours = theme.colours;
  const double on = curvedValue(position_, curves::fastOutSlowIn);
  const InteractionState state = interaction();

  const QRectF track(QPointF((width() - kTrack.width()) / 2, (height() - kTrack.height()) / 2),
                     kTrack);
  const double radius = track.height() / 2;
  const double startX = track.left() + radius;
  const double endX = track.right() - radius;
  const bool mirrored = layoutDirection() == Qt::RightToLeft;
  // Mirroring swaps the two ends, not the value. In a widget 60 wide the ends are x = 20 and x =
  // 40, so an off thumb rests at 40 right to left.
  const double thumbX = mirrored ? lerp(endX, startX, on) : lerp(startX, endX, on);
  const QPointF thumbCentre(thumbX, track.center().y());
  const double thumbDiameter = state.pressed ? 28 : lerp(16, 24, on);

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) painter.setOpacity(kDisabledOpacity);

  const double borderWidth = lerp(2, 0, on);
  painter.setBrush(lerp(colours.surfaceVariant, colours.primary, on));
  // A pen of width 0 would still draw a one pixel line in Qt, so a border that has shrunk away
  // needs no pen at all.
  if (borderWidth > 0.01) {
    painter.setPen(QPen(colours.outline, borderWidth));
  } else {
    painter.setPen(Qt::NoPen);
  }
  const double inset = borderWidth / 2;
  painter.drawRoundedRect(track.adjusted(inset, inset, -inset, -inset), radius - inset,
                          radius - inset);

  const double layer = state.stateLayerOpacity();
  if (layer > 0) {
    QColor halo = on >= 0.5 ? colours.primary : colours.onSurface;
    halo.setAlphaF(float(layer));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(thumbCentre, kStateLayerDiameter / 2, kStateLayerDiameter / 2);
  }

  painter.setPen(Qt::NoPen);
  painter.setBrush(lerp(colours.outline, colours.onPrimary, on));
  painter.drawEllipse(thumbCentre, thumbDiameter / 2, thumbDiameter / 2);

  if (showsFocusRing()) {
    // At the size hint this fills the whole 60 x 40 widget. The ring's stroke is drawn inside that
    // shape, so it is not cut off.
    const QRectF ring = track.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    paintFocusRing(painter, ring, ring.height() / 2, colours.secondary);
  }
}

}  // namespace toolkit::ui

#include "moc_switch.cpp"
