/*
 * Shows the signed-in user's avatar with the name and e-mail address beside it. setUser() replaces
 * the avatar, works out the name and refreshes the accessible texts, layout and painting in one
 * go. The avatar is a child widget placed again on each resize, while the two text lines are
 * painted directly. Positions are worked out for left-to-right and then mirrored when the layout
 * runs the other way.
 */
#include "app/components/drawer_header.h"

#include <QPainter>
#include <QStyle>

#include "app/auth/user_display_name.h"
#include "app/components/user_avatar.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/bundled_fonts.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

constexpr int kHeaderGap = 12;
constexpr int kLineGap = 2;

QFont headerFont(const QWidget* widget, double size, bool bold) {
  const toolkit::ui::ThemeHost* host = toolkit::ui::ThemeHost::of(widget);
  QFont font(toolkit::ui::fonts::inter);
  // Follows the theme's text scale, or 1 without a theme host: size 12 at scale 1.3 is 15.6,
  // rounded to 16. The lower bound of 1 is there because QFont rejects a pixel size of zero or
  // less.
  font.setPixelSize(std::max(1, int(std::lround(size * (host ? host->textScale() : 1)))));
  font.setBold(bold);
  return font;
}

}  // namespace

DrawerHeader::DrawerHeader(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DrawerHeader::setUser(const std::optional<User>& user) {
  user_ = user;
  // The avatar is built for one user, so it is replaced rather than updated. Before the first user
  // the pointer is null and delete does nothing.
  delete avatar_;
  avatar_ = nullptr;
  name_ = user_ ? userDisplayName(*user_) : QString();
  if (user_) {
    avatar_ = new UserAvatar(*user_, kAvatarSize, this);
    // A child added to a parent that is already visible stays hidden until it is shown.
    avatar_->show();
    setAccessibleName(name_);
    setAccessibleDescription(user_->email);
  } else {
    setAccessibleName({});
    setAccessibleDescription({});
  }
  placeAvatar();
  // The hinted height changes between 40 and 52 when a user comes or goes, so the layout has to
  // ask again.
  updateGeometry();
  update();
}

QSize DrawerHeader::sizeHint() const { return {200, user_ ? kAvatarSize : kEmptyHeight}; }

void DrawerHeader::resizeEvent(QResizeEvent* event) {
  placeAvatar();
  QWidget::resizeEvent(event);
}

void DrawerHeader::placeAvatar() {
  if (!avatar_) return;
  const QRect box(0, (height() - kAvatarSize) / 2, kAvatarSize, kAvatarSize);
  // In a header 300 wide the avatar starts at x 0, or at 248 when mirrored.
  avatar_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), box));
}

QRectF DrawerHeader::textArea() const {
  // Text starts at 52 + 12 = 64, which leaves 236 of a width of 300; mirrored, it takes 0 to 236.
  const double start = kAvatarSize + kHeaderGap;
  return QStyle::visualRect(layoutDirection(), rect(), QRect(int(start), 0, int(width() - start), height()));
}

void DrawerHeader::paintEvent(QPaintEvent*) {
  if (!user_) return;
  QPainter painter(this);
  // Ties the leading alignment below to the header's direction, so the text stays next to the
  // avatar either way.
  painter.setLayoutDirection(layoutDirection());
  const AppColors colours = AppColors::of(this);
  const QFont nameFont = headerFont(this, 16, true);
  const QFont emailFont = headerFont(this, 12, false);
  const QFontMetricsF nameMetrics(nameFont);
  const QFontMetricsF emailMetrics(emailFont);
  const QRectF area = textArea();
  // Both lines are centred as one block: heights of 20 and 15 with the gap of 2 make 37, leaving
  // 7.5 above and below in a header 52 high.
  const double block = nameMetrics.height() + kLineGap + emailMetrics.height();
  const double top = area.top() + (area.height() - block) / 2;
  const QRectF nameLine(area.left(), top, area.width(), nameMetrics.height());
  const QRectF emailLine(area.left(), nameLine.bottom() + kLineGap, area.width(), emailMetrics.height());
  const Qt::Alignment align = Qt::AlignLeading | Qt::AlignVCenter;
  painter.setFont(nameFont);
  painter.setPen(colours.textPrimary);
  painter.drawText(nameLine, align, nameMetrics.elidedText(name_, Qt::ElideRight, area.width()));
  painter.setFont(emailFont);
  painter.setPen(colours.textSecondary);
  painter.drawText(emailLine, align, emailMetrics.elidedText(user_->email, Qt::ElideRight, area.width()));
}

}  // namespace morvane

#include "moc_drawer_header.cpp"
