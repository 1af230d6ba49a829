/*
 * Takes the initials, colour and accessible name from the user once, at construction, so a later
 * change to the user needs a new widget. Each paint passes them to a UserAvatarPainter with the
 * theme's current brightness.
 */
#include "app/components/user_avatar.h"

#include <QPainter>
#include <cmath>

#include "app/auth/user_display_name.h"
#include "app/components/avatar_identity.h"
#include "app/components/components_accessibility.h"
#include "app/components/user_avatar_painter.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

UserAvatar::UserAvatar(const User& user, double size, QWidget* parent)
    : UserAvatar(user, size, loadLogoImage(), parent) {}

// The colour depends on the email alone, so a change of name keeps it.
UserAvatar::UserAvatar(const User& user, double size, QImage logo, QWidget* parent)
    : QWidget(parent),
      size_(size),
      logo_(std::move(logo)),
      initials_(userInitials(user)),
      colour_(avatarColour(user.email)) {
  installComponentsAccessibility();
  const QString name = userDisplayName(user);
  setAccessibleName(name.isEmpty() ? user.email : name);
  setFixedSize(sizeHint());
}

QSize UserAvatar::sizeHint() const {
  // A size of 40.5 gives a side of 41, so a fraction is not cut off.
  const int side = int(std::ceil(size_));
  return {side, side};
}

void UserAvatar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const UserAvatarPainter avatar{logo_, initials_, colour_,
                                 toolkit::ui::themeOf(this).brightness == toolkit::ui::Brightness::Light};
  avatar.paint(painter, size());
}

}  // namespace morvane

#include "moc_user_avatar.cpp"
