/*
 * Chooses one status line from the agents' availability and the thread's state, and paints it
 * beside a coloured dot. ChatQueueLine::of makes the choice without any widget; the banner keeps
 * the result, gives its text to screen readers and repaints when it changes.
 */
#include "app/support/chat_queue_banner.h"

#include <QPainter>

#include "app/connection/home/home_text.h"
#include "app/support/support_look.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kDotSize = 8;
constexpr double kBannerSide = 20;
constexpr double kBannerGap = 8;
constexpr double kBannerTextSize = 13;

}  // namespace

ChatQueueLine ChatQueueLine::of(bool online, const QString& threadStatus, int queuePosition) {
  // A queued thread whose position is 0 or less falls through to the online or offline line, so no
  // "#0" is shown.
  if (threadStatus == QLatin1String("queued") && queuePosition > 0) {
    return {Dot::Queued, QStringLiteral("You're #") + QString::number(queuePosition) + QStringLiteral(" in the queue")};
  }
  if (online) return {Dot::Online, QStringLiteral("We're online")};
  return {Dot::Offline, QStringLiteral("Offline — leave a message, we'll email you")};
}

ChatQueueBanner::ChatQueueBanner(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  // line_ already holds the offline line from its initialiser, so the banner has a text before the
  // first setLine.
  setAccessibleName(line_.text);
}

void ChatQueueBanner::setLine(const ChatQueueLine& line) {
  // An equal line costs no repaint, so callers may set the same one repeatedly.
  if (line == line_) return;
  line_ = line;
  setAccessibleName(line_.text);
  update();
}

QColor ChatQueueBanner::dotColour() const {
  switch (line_.dot) {
    case ChatQueueLine::Dot::Queued: return support_look::queuedDot;
    case ChatQueueLine::Dot::Online: return support_look::onlineDot;
    case ChatQueueLine::Dot::Offline: break;
  }
  // Offline takes its colour from the theme, while the other two dots have fixed colours.
  return AppColors::of(this).textMuted;
}

void ChatQueueBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  const double centreY = height() / 2.0;
  // Right to left the dot sits at the right edge, the same 20 pixels in.
  const double dotX = rightToLeft ? width() - kBannerSide - kDotSize : kBannerSide;
  painter.setPen(Qt::NoPen);
  painter.setBrush(dotColour());
  painter.drawEllipse(QRectF(dotX, centreY - kDotSize / 2, kDotSize, kDotSize));
  painter.setFont(homeFont(this, toolkit::ui::fonts::inter, kBannerTextSize, 500));
  painter.setPen(AppColors::of(this).textSecondary);
  // At a width of 300 the text starts at 36 and is 244 wide. Mirrored, it runs from 20 to 264, and
  // the dot from 272 to 280 keeps the same gap of 8.
  const double textStart = kBannerSide + kDotSize + kBannerGap;
  const QRectF text = rightToLeft ? QRectF(kBannerSide, 0, width() - textStart - kBannerSide, height())
                                  : QRectF(textStart, 0, width() - textStart - kBannerSide, height());
  painter.drawText(text, Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft), line_.text);
}

}  // namespace morvane

#include "moc_chat_queue_banner.cpp"
