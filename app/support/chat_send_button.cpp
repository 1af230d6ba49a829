/*
 * Draws a round gradient button that shows a send glyph, or a turning ring while a message is on
 * its way. setSending switches between the two and starts or stops the spinner, whose value
 * paintEvent reads as the ring's phase. The button is not disabled during sending; its clicks are
 * dropped instead.
 */
#include "app/support/chat_send_button.h"

#include <QPainter>
#include <QPainterPath>

#include "app/support/support_look.h"
#include "toolkit/ui/controls/circular_progress_painter.h"

namespace morvane {
namespace {

constexpr std::chrono::milliseconds kSpinnerCycle{1'400};
constexpr double kGlyphSize = 20;
constexpr double kSpinnerSize = 18;
constexpr double kSpinnerStroke = 2;

}  // namespace

ChatSendButton::ChatSendButton(QWidget* parent) : ButtonBase(parent), spinner_(this, kSpinnerCycle) {
  setFixedSize(kSize, kSize);
  setAccessibleName(QStringLiteral("Send"));
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Clicks made during sending end here, so one message is not requested twice.
    if (!sending_) emit sendRequested();
  });
}

void ChatSendButton::setSending(bool sending) {
  // Without this, a repeated setSending(true) would call repeat on a spinner that is already
  // running.
  if (sending == sending_) return;
  sending_ = sending;
  setAccessibleDescription(sending_ ? QStringLiteral("Sending") : QString());
  if (sending_) {
    spinner_.repeat();
  } else {
    spinner_.stop();
  }
  update();
}

// Limits clicks to the disc, leaving out the corners of the square widget. Squared distances are
// compared, so no root is needed; kSize * kSize / 4 is the squared radius.
bool ChatSendButton::hitButton(const QPoint& position) const {
  const QPointF offset = QPointF(position) - QRectF(rect()).center();
  return offset.x() * offset.x() + offset.y() * offset.y() <= kSize * kSize / 4.0;
}

void ChatSendButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Pulled in by half a pixel on each side to keep the smoothed edge inside the widget.
  const QRectF disc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath circle;
  circle.addEllipse(disc);
  painter.fillPath(circle, support_look::chatGradient(disc));
  // The hover or press tint is white laid over the gradient, as opaque as the interaction state
  // says.
  const double layer = interaction().stateLayerOpacity();
  if (layer > 0) {
    QColor white(Qt::white);
    white.setAlphaF(float(layer));
    painter.fillPath(circle, white);
  }
  if (showsFocusRing()) {
    painter.setPen(QPen(QColor(255, 255, 255, 220), 2));
    painter.drawEllipse(disc.adjusted(2, 2, -2, -2));
  }
  if (sending_) {
    toolkit::ui::CircularProgressPainter ring;
    ring.phase = spinner_.value();
    ring.colour = Qt::white;
    ring.strokeWidth = kSpinnerStroke;
    // The ring paints from the origin, so the origin moves to where an 18-pixel square is centred
    // on the disc.
    painter.translate(disc.center() - QPointF(kSpinnerSize / 2, kSpinnerSize / 2));
    ring.paint(painter, QSizeF(kSpinnerSize, kSpinnerSize));
    return;
  }
  // The last argument is true right to left, for a glyph that points along the reading direction.
  toolkit::ui::paintGlyph(painter, disc, support_look::send, kGlyphSize, Qt::white,
                          layoutDirection() == Qt::RightToLeft);
}

}  // namespace morvane

#include "moc_chat_send_button.cpp"
