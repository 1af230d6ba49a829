#include "app/support/chat_bubble_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/support/chat_message.h"
#include "app/support/support_look.h"

namespace morvane {
namespace {

constexpr int kTextFlags = Qt::TextWordWrap;

// A rounded rectangle whose bottom corner on `sharpRight`'s side is sharper.
QPainterPath bubblePath(const QRectF& box, bool sharpRight) {
  const double r = ChatBubblePainter::kRadius;
  const double s = ChatBubblePainter::kSharpRadius;
  const double bottomLeft = sharpRight ? r : s;
  const double bottomRight = sharpRight ? s : r;
  QPainterPath path;
  path.moveTo(box.left() + r, box.top());
  path.lineTo(box.right() - r, box.top());
  path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
  path.lineTo(box.right(), box.bottom() - bottomRight);
  path.arcTo(QRectF(box.right() - 2 * bottomRight, box.bottom() - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0,
             -90);
  path.lineTo(box.left() + bottomLeft, box.bottom());
  path.arcTo(QRectF(box.left(), box.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
  path.lineTo(box.left(), box.top() + r);
  path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
  path.closeSubpath();
  return path;
}

}  // namespace

ChatBubblePainter::Kind ChatBubblePainter::kindOf(const ChatMessage& message) {
  if (isBotOrSystem(message)) return Kind::Notice;
  return isFromUser(message) ? Kind::User : Kind::Support;
}

QSizeF ChatBubblePainter::textSize(double width) const {
  const QFontMetricsF metrics(font);
  const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), kTextFlags, text);
  return {std::ceil(bounds.width()), std::max(std::ceil(bounds.height()), std::ceil(metrics.height()))};
}

double ChatBubblePainter::heightFor(double width) const { return bubbleRect(QSizeF(width, 0)).height(); }

QRectF ChatBubblePainter::bubbleRect(QSizeF size) const {
  if (kind == Kind::Notice) {
    const double width = std::max(1.0, size.width() - 2 * kNoticeInset);
    return {kNoticeInset, 0, width, textSize(width).height()};
  }
  const double maxText = size.width() * kMaxWidthShare - 2 * kPaddingX;
  const QSizeF text = textSize(maxText);
  const double width = std::min(size.width() * kMaxWidthShare, text.width() + 2 * kPaddingX);
  const double height = text.height() + 2 * kPaddingY;
  const bool atRight = (kind == Kind::User) == (direction == Qt::LeftToRight);
  return {atRight ? size.width() - width : 0, 0, width, height};
}

void ChatBubblePainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font);
  const QRectF box = bubbleRect(size);
  if (kind == Kind::Notice) {
    painter.setPen(textMuted);
    painter.drawText(box, kTextFlags | Qt::AlignHCenter | Qt::AlignTop, text);
    painter.restore();
    return;
  }
  const bool atRight = box.right() >= size.width() - 0.5;
  const QPainterPath path = bubblePath(box, atRight);
  if (kind == Kind::User) {
    painter.fillPath(path, support_look::chatGradient(box));
    painter.setPen(Qt::white);
  } else {
    painter.fillPath(path, surface);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
    painter.setPen(textPrimary);
  }
  const Qt::Alignment side = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
  painter.drawText(box.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY), kTextFlags | side | Qt::AlignTop, text);
  painter.restore();
}

}  // namespace morvane
