/*
 * Joins a frameless text field and a send button in one row and paints the rounded box that seems
 * to hold the text. The field itself is transparent, so its visible background and padding come
 * from paintEvent and fieldBox, and the layout margins have to leave room for them. Each change of
 * the document's size runs fitToText, which resizes the field and repaints the bar. Requests from
 * the button are passed on as the bar's own signal.
 */
#include "app/support/chat_input_bar.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/connection/home/home_text.h"
#include "app/support/chat_send_button.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kBarTextSize = 15;
constexpr int kFieldPaddingX = 16;
constexpr int kFieldPaddingY = 10;
constexpr int kBarSide = 12;
constexpr int kBarGap = 8;
constexpr double kMaxRadius = 24;

}  // namespace

ChatInputBar::ChatInputBar(QWidget* parent)
    : QWidget(parent), field_(new QPlainTextEdit(this)), send_(new ChatSendButton(this)) {
  auto* row = new QHBoxLayout(this);
  // Needs the layout created just above, since it sets the margins through layout().
  placeMargins();
  // The painted box reaches kFieldPaddingX beyond the field, so of these 24 pixels 8 remain as the
  // visible gap before the button.
  row->setSpacing(kBarGap + kFieldPaddingX);
  field_->setPlaceholderText(QStringLiteral("Type a message…"));
  field_->setAccessibleName(QStringLiteral("Message"));
  field_->setFrameShape(QFrame::NoFrame);
  field_->setTabChangesFocus(true);
  field_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  field_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  field_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  field_->viewport()->setAutoFillBackground(false);
  field_->document()->setDocumentMargin(0);
  row->addWidget(field_, 1, Qt::AlignVCenter);
  row->addWidget(send_, 0, Qt::AlignBottom);
  connect(send_, &ChatSendButton::sendRequested, this, &ChatInputBar::sendRequested);
  connect(field_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &ChatInputBar::fitToText);
  new toolkit::ui::ThemeFollower(this, [this] { restyle(); });
  // Run once directly so that the field has its font, colours and height from the start.
  restyle();
}

void ChatInputBar::setSending(bool sending) { send_->setSending(sending); }

// The field's padding sits on its own side, which mirrors right to left.
void ChatInputBar::placeMargins() {
  const int fieldSide = kBarSide + kFieldPaddingX;
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // Left to right this gives 28 on the left, 12 on the right, 12 above and 24 below; right to left
  // the two sides swap.
  layout()->setContentsMargins(rightToLeft ? kBarSide : fieldSide, kBarSide, rightToLeft ? fieldSide : kBarSide,
                               kBarSide + kBottomInset);
}

void ChatInputBar::restyle() {
  const AppColors colours = AppColors::of(this);
  // The font is set before fitToText, which takes the line height from it.
  field_->setFont(homeFont(this, toolkit::ui::fonts::inter, kBarTextSize));
  QPalette palette = field_->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, colours.textPrimary);
  palette.setColor(QPalette::PlaceholderText, colours.textMuted);
  field_->setPalette(palette);
  fitToText();
  update();
}

// The plain-text layout counts its size in lines, wrapped ones included.
void ChatInputBar::fitToText() {
  const double lines = field_->document()->documentLayout()->documentSize().height();
  // An empty document still shows one line. Six lines of text show as four, and the scroll bar is
  // then allowed so the rest can be reached.
  shownLines_ = std::clamp(int(std::ceil(lines)), 1, kMaxLines);
  field_->setVerticalScrollBarPolicy(lines > kMaxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  const int lineHeight = QFontMetrics(field_->font()).lineSpacing();
  // With a line spacing of 18 and no frame, three lines make 3 * 18 + 4 = 58 pixels.
  field_->setFixedHeight(shownLines_ * lineHeight + 2 * int(field_->frameWidth()) + 4);
  updateGeometry();
  update();
}

// The painted box: the field plus its padding, stretched where needed to cover the button's top
// and bottom. It follows the children's current geometry, so it grows with the field.
QRectF ChatInputBar::fieldBox() const {
  const QRect around = field_->geometry().adjusted(-kFieldPaddingX, -kFieldPaddingY, kFieldPaddingX, kFieldPaddingY);
  const int top = std::min(around.top(), send_->geometry().top());
  const int bottom = std::max(around.bottom(), send_->geometry().bottom());
  // QRect's right and bottom name the last pixel inside, one less than the edge, hence the + 1.
  return QRectF(QPointF(around.left(), top), QPointF(around.right() + 1, bottom + 1));
}

void ChatInputBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColors colours = AppColors::of(this);
  painter.fillRect(rect(), colours.surface);
  painter.setPen(QPen(colours.border, 1));
  // Half a pixel down, the one-pixel line fills the top pixel row instead of blurring across two.
  painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
  const QRectF box = fieldBox();
  // A box less than 48 high gets fully round ends; a taller one keeps the radius of 24.
  const double radius = std::min(kMaxRadius, box.height() / 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.background);
  painter.drawRoundedRect(box, radius, radius);
}

void ChatInputBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) placeMargins();
}

}  // namespace morvane

#include "moc_chat_input_bar.cpp"
