/*
 * Draws a check box and animates between its two states. Qt's toggled signal reaches follow(),
 * which runs check_ towards 1 or 0, and paintEvent() turns that value into border, fill and tick
 * through curvedValue(). The checked state itself stays with the button base, so check_ only
 * describes how far the picture has come. Layers go down in order: state halo, fading border,
 * fill, tick, focus ring.
 */
#include "toolkit/ui/controls/check_box.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/controls/curved_value.h"
#include "toolkit/ui/controls/disabled_opacity.h"
#include "toolkit/ui/theme/lerp.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

constexpr std::chrono::milliseconds kCheckDuration{150};
constexpr double kBox = 18;
constexpr double kBorder = 2;
constexpr double kCornerRadius = 2;

// The tick, as fractions of the box, drawn up to `progress` of its length.
QPainterPath tick(const QRectF& box, double progress) {
  const QPointF a = box.topLeft() + QPointF(0.22 * box.width(), 0.52 * box.height());
  const QPointF b = box.topLeft() + QPointF(0.42 * box.width(), 0.72 * box.height());
  const QPointF c = box.topLeft() + QPointF(0.80 * box.width(), 0.32 * box.height());
  const double first = QLineF(a, b).length();
  const double second = QLineF(b, c).length();
  // Progress is spent along both strokes by length, so the tick grows at an even pace round its
  // corner. In an 18 px box the strokes are about 5.1 and 9.9 long; at progress 0.5 about 7.5 is
  // drawn, which is the whole first stroke and a quarter of the second.
  const double drawn = progress * (first + second);
  QPainterPath path(a);
  if (drawn <= first) {
    path.lineTo(a + (b - a) * (drawn / first));
  } else {
    path.lineTo(b);
    path.lineTo(b + (c - b) * ((drawn - first) / second));
  }
  return path;
}

}  // namespace

CheckBox::CheckBox(QWidget* parent) : ButtonBase(parent), check_(this, kCheckDuration) {
  setCheckable(true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::toggled, this, &CheckBox::follow);
}

void CheckBox::setCheckedColour(const QColor& colour) {
  checkedColour_ = colour;
  update();
}

QSize CheckBox::sizeHint() const { return {40, 40}; }

void CheckBox::follow(bool checked) {
  // Nobody sees a hidden box change, so it jumps to the end state instead of playing the animation
  // when shown later.
  if (!isVisible()) {
    check_.setValue(checked ? 1 : 0);
  } else if (checked) {
    check_.forward();
  } else {
    check_.reverse();
  }
}

void CheckBox::paintEvent(QPaintEvent*) {
  const ColourScheme& colours = themeOf(this).colours;
  const QColor fill = checkedColour_.isValid() ? checkedColour_ : colours.primary;
  const double on = curvedValue(check_, curves::fastOutSlowIn);
  const InteractionState state = interaction();

  const double side = std::min({kBox, double(width()), double(height())});
  const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) painter.setOpacity(kDisabledOpacity);

  const double layer = state.stateLayerOpacity();
  if (layer > 0) {
    QColor halo = isChecked() ? fill : colours.onSurface;
    halo.setAlphaF(float(layer));
    const double radius = std::min(width(), height()) / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(QRectF(rect()).center(), radius, radius);
  }

  // The pen straddles its path, so the path is inset by half the border to keep the stroke inside
  // the box.
  const QRectF outline = box.adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2);
  if (on < 1) {
    QColor border = colours.onSurfaceVariant;
    border.setAlphaF(float(border.alphaF() * (1 - on)));
    painter.setPen(QPen(border, kBorder));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline, kCornerRadius, kCornerRadius);
  }
  if (on > 0) {
    QColor filled = fill;
    // The fill gains opacity at twice the pace of the tick and is full at half way: on 0.25 gives
    // half opacity. Multiplying by the colour's own alpha keeps a translucent check colour
    // translucent.
    filled.setAlphaF(float(fill.alphaF() * std::min(1.0, on * 2)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(filled);
    painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);
    painter.setPen(QPen(colours.onPrimary, kBorder, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick(box, on));
  }

  if (showsFocusRing()) {
    // The ring stands at most 5 px off the box and shrinks with the widget: 40 px leaves 11 and is
    // capped to 5, 22 px leaves 2.
    const double room = std::clamp((std::min(width(), height()) - side) / 2, 0.0, 5.0);
    const QRectF ring = box.adjusted(-room, -room, room, room);
    paintFocusRing(painter, ring, kCornerRadius + room, colours.secondary);
  }
}

}  // namespace toolkit::ui

#include "moc_check_box.cpp"
