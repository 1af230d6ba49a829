#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace morvane {

struct ChatMessage;

// One message of the chat as a row: the user's in a gradient bubble at the
// end of the reading direction, support's in an outlined bubble at its
// start, bot and system messages as a centred italic line without a bubble.
// A bubble is at most 75 % of the row wide, its corner on its own side at
// the bottom sharper than the others.
struct ChatBubblePainter {
  enum class Kind { User, Support, Notice };

  static constexpr double kMaxWidthShare = 0.75;
  static constexpr double kPaddingX = 14;
  static constexpr double kPaddingY = 10;
  static constexpr double kRadius = 18;
  static constexpr double kSharpRadius = 4;
  static constexpr double kNoticeInset = 24;

  static Kind kindOf(const ChatMessage& message);

  Kind kind = Kind::Support;
  QString text;
  QFont font;
  QColor surface;
  QColor border;
  QColor textPrimary;
  QColor textMuted;
  Qt::LayoutDirection direction = Qt::LeftToRight;

  // The row's height at a width.
  double heightFor(double width) const;
  // Where the bubble (or the notice's text) lies in a row of `size`.
  QRectF bubbleRect(QSizeF size) const;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ChatBubblePainter& old) const { return !(*this == old); }
  bool operator==(const ChatBubblePainter&) const = default;

 private:
  QSizeF textSize(double width) const;
};

}  // namespace morvane
