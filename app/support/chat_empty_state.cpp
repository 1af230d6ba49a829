/*
 * Paints an icon, a title and a wrapped invitation as one block centred vertically in the widget.
 * Everything is measured afresh in paintEvent, so a new size, font or theme needs a repaint and no
 * stored layout. The drawing then walks down the block with a running y.
 */
#include "app/support/chat_empty_state.h"

#include <QPainter>

#include "app/connection/home/home_text.h"
#include "app/support/support_look.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

const QString kTitle = QStringLiteral("How can we help?");
const QString kInvitation = QStringLiteral("Send us a message and our team will get back to you.");
constexpr double kIconSize = 56;
constexpr double kTitleSize = 18;
constexpr double kEmptyTextSize = 14;
constexpr double kEmptySide = 40;

}  // namespace

ChatEmptyState::ChatEmptyState(QWidget* parent) : QWidget(parent) {
  // The words are painted, not held in child labels, so a screen reader gets them from the name
  // and description.
  setAccessibleName(kTitle);
  setAccessibleDescription(kInvitation);
}

void ChatEmptyState::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColors colours = AppColors::of(this);
  const QFont titleFont = homeFont(this, toolkit::ui::fonts::inter, kTitleSize, 700);
  const QFont textFont = homeFont(this, toolkit::ui::fonts::inter, kEmptyTextSize);
  const double width = std::max(1.0, this->width() - 2 * kEmptySide);
  // The height of 1e6 is just room to wrap in; the result tells how tall the invitation is at this
  // width.
  const QRectF textBounds = QFontMetricsF(textFont).boundingRect(QRectF(0, 0, width, 1e6),
                                                                 Qt::TextWordWrap | Qt::AlignHCenter, kInvitation);
  const double titleHeight = QFontMetricsF(titleFont).height();
  const double total = kIconSize + 16 + titleHeight + 8 + textBounds.height();
  // With a title 22 high and an invitation of 34 the block is 56 + 16 + 22 + 8 + 34 = 136, so in a
  // widget 400 high it starts at 132. In a widget lower than the block, y is negative and both
  // ends are cut equally.
  double y = (height() - total) / 2;
  toolkit::ui::paintGlyph(painter, QRectF(0, y, this->width(), kIconSize), support_look::supportAgent, kIconSize,
                          colours.textMuted);
  y += kIconSize + 16;
  painter.setFont(titleFont);
  painter.setPen(colours.textPrimary);
  painter.drawText(QRectF(kEmptySide, y, width, titleHeight), Qt::AlignHCenter | Qt::AlignVCenter, kTitle);
  y += titleHeight + 8;
  painter.setFont(textFont);
  painter.setPen(colours.textSecondary);
  painter.drawText(QRectF(kEmptySide, y, width, textBounds.height()), Qt::TextWordWrap | Qt::AlignHCenter, kInvitation);
}

}  // namespace morvane

#include "moc_chat_empty_state.cpp"
