/*
 * Lays out and draws one chat message as a row. The colours, text, font and direction are plain
 * fields that the caller fills in first. Both heightFor and paint go through bubbleRect, so the
 * height a row asks for and the shape drawn in it come from one calculation. TextLines does the
 * line breaking for measuring as well as for drawing, and bubblePath builds the outline.
 */
#include "app/support/chat_bubble_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/support/chat_message.h"
#include "app/support/support_look.h"

namespace morvane {
namespace {

// The text broken into lines at `width`: measured and drawn from the same
// lines, so a device that draws a little wider never breaks them elsewhere.
struct TextLines {
  // QTextLayout lays out a single paragraph and does not break at a newline character, so newlines
  // become line separators first. The text is taken by value, so this changes a copy.
  TextLines(QString text, const QFont& font, double width, Qt::Alignment alignment)
      : layout(text.replace(QLatin1Char('\n'), QChar::LineSeparator), font) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // A narrow row can make the width zero or negative once padding is taken off; the floor of 1
      // still lets the text break, one character to a line at worst.
      line.setLineWidth(std::max(1.0, width));
      // The height gathered so far is the top of this line, so the position must be set before
      // size grows.
      line.setPosition(QPointF(0, size.height()));
      size = QSizeF(std::max(size.width(), line.naturalTextWidth()), size.height() + line.height());
    }
    layout.endLayout();
    // Rounded up to whole units, and at least one line of the font high, so an empty message keeps
    // a visible bubble.
    size = QSizeF(std::ceil(size.width()), std::max(std::ceil(size.height()), QFontMetricsF(font).height()));
  }

  QTextLayout layout;
  QSizeF size{0, 0};
};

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

QSizeF ChatBubblePainter::textSize(double width) const { return TextLines(text, font, width, Qt::AlignLeft).size; }

// A height of 0 will do here, because bubbleRect reads just the width of the size it is given.
double ChatBubblePainter::heightFor(double width) const { return bubbleRect(QSizeF(width, 0)).height(); }

QRectF ChatBubblePainter::bubbleRect(QSizeF size) const {
  if (kind == Kind::Notice) {
    const double width = std::max(1.0, size.width() - 2 * kNoticeInset);
    return {kNoticeInset, 0, width, textSize(width).height()};
  }
  // In a row 400 wide a bubble may take 300, which leaves 272 for text. Text 100 wide then gives a
  // bubble of 128, placed at 272 when it lies on the right.
  const double maxText = size.width() * kMaxWidthShare - 2 * kPaddingX;
  const QSizeF text = textSize(maxText);
  const double width = std::min(size.width() * kMaxWidthShare, text.width() + 2 * kPaddingX);
  const double height = text.height() + 2 * kPaddingY;
  // The two tests agree for the user reading left to right and for support reading right to left;
  // both belong on the right.
  const bool atRight = (kind == Kind::User) == (direction == Qt::LeftToRight);
  return {atRight ? size.width() - width : 0, 0, width, height};
}

void ChatBubblePainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = bubbleRect(size);
  if (kind == Kind::Notice) {
    painter.setPen(textMuted);
    TextLines(text, font, box.width(), Qt::AlignHCenter).layout.draw(&painter, box.topLeft());
    painter.restore();
    return;
  }
  // Half a unit of tolerance absorbs rounding in the sum of left edge and width.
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
  // Broken at the width it was measured at, which may be more than its widest line.
  const double measuredWidth = size.width() * kMaxWidthShare - 2 * kPaddingX;
  TextLines lines(text, font, measuredWidth, side);
  // Right-aligned lines end at measuredWidth, not at the bubble's inner edge, so they move left by
  // the difference: with 272 measured and 100 inside the bubble, by 172.
  const double shift = direction == Qt::RightToLeft ? -(measuredWidth - (box.width() - 2 * kPaddingX)) : 0;
  lines.layout.draw(&painter, box.topLeft() + QPointF(kPaddingX + shift, kPaddingY));
  painter.restore();
}

}  // namespace morvane
