/*
 * Shows one chat message as a widget whose height follows from its width. Measuring and painting
 * both go through painter(), which builds a fresh ChatBubblePainter from the message, the current
 * colours and the layout direction, so the height is worked out with the same font the text is
 * drawn in.
 */
#include "app/support/chat_bubble.h"

#include <QPainter>
#include <cmath>

#include "app/connection/home/home_text.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kBubbleTextSize = 15;
constexpr double kNoticeSize = 13;

QString speakerOf(ChatBubblePainter::Kind kind) {
  switch (kind) {
    case ChatBubblePainter::Kind::User: return QStringLiteral("You");
    case ChatBubblePainter::Kind::Support: return QStringLiteral("Support");
    case ChatBubblePainter::Kind::Notice: break;
  }
  return QStringLiteral("Notice");
}

}  // namespace

ChatBubble::ChatBubble(ChatMessage message, QWidget* parent) : QWidget(parent), message_(std::move(message)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Without this flag a layout would not ask heightForWidth() and would keep the height from
  // sizeHint().
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setAccessibleName(message_.body);
  setAccessibleDescription(speakerOf(kind()));
}

ChatBubblePainter ChatBubble::painter() const {
  const AppColors colours = AppColors::of(this);
  ChatBubblePainter bubble;
  bubble.kind = kind();
  bubble.text = message_.body;
  QFont font = homeFont(this, toolkit::ui::fonts::inter,
                        bubble.kind == ChatBubblePainter::Kind::Notice ? kNoticeSize : kBubbleTextSize);
  font.setItalic(bubble.kind == ChatBubblePainter::Kind::Notice);
  // Unhinted, the text measures the same on every device it is drawn on.
  font.setHintingPreference(QFont::PreferNoHinting);
  bubble.font = font;
  bubble.surface = colours.surface;
  bubble.border = colours.border;
  bubble.textPrimary = colours.textPrimary;
  bubble.textMuted = colours.textMuted;
  bubble.direction = layoutDirection();
  return bubble;
}

// Rounded up to whole pixels, 40.2 to 41, so the bottom edge is not cut off.
int ChatBubble::heightForWidth(int width) const { return int(std::ceil(painter().heightFor(width))); }

QSize ChatBubble::sizeHint() const {
  // A narrow widget would wrap the text into a very tall hint: a width of 120 is measured as 200,
  // while 340 stays 340.
  const int width = std::max(200, this->width());
  return {width, heightForWidth(width)};
}

void ChatBubble::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  painter().paint(canvas, size());
}

}  // namespace morvane

#include "moc_chat_bubble.cpp"
