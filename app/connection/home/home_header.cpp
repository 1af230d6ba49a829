/*
 * Builds the home page's top row and keeps its badge in step with the auth bloc. The constructor
 * creates and styles the widgets, shows the current auth state and then listens; each state ends
 * in showAuthState(), which swaps the badge only when the user differs. Theme changes take a
 * separate way, through restyle(), which sets the title's look.
 */
#include "app/connection/home/home_header.h"

#include <QHBoxLayout>

#include "app/components/centred_label.h"
#include "app/components/shield_logo.h"
#include "app/components/user_avatar.h"
#include "app/connection/home/home_glyphs.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

HeaderIconButton::HeaderIconButton(toolkit::ui::Glyph glyph, const QString& accessibleName,
                                   std::function<void()> action, QWidget* parent)
    : IconButton(glyph, accessibleName, parent) {
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    // Runs a copy, so the function lives on even if it destroys this button and the lambda with
    // it. An empty function is skipped.
    if (const auto run = action) run();
  });
}

HomeHeader::HomeHeader(std::shared_ptr<AuthBloc> auth, std::function<void()> openDrawer,
                       std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), auth_(std::move(auth)) {
  menu_ = new HeaderIconButton(home_glyphs::menu, QStringLiteral("Menu"), std::move(openDrawer), this);
  settings_ = new HeaderIconButton(home_glyphs::sliders, QStringLiteral("Settings"), std::move(openSettings), this);
  // The badge is replaced over time; a slot of its own keeps its place between the menu button and
  // the title.
  badgeSlot_ = new QWidget(this);
  auto* slotLayout = new QHBoxLayout(badgeSlot_);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  title_ = toolkit::ui::plainLabel(QStringLiteral("Morvane VPN"), this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(8);
  row->addWidget(menu_);
  row->addWidget(badgeSlot_);
  row->addWidget(title_);
  row->addStretch();
  row->addWidget(settings_);

  new toolkit::ui::ThemeFollower(this, [this] { restyle(); });
  restyle();
  showAuthState(auth_->state());
  subscription_ = auth_->listen([this](const AuthState& state) { showAuthState(state); });
}

void HomeHeader::showAuthState(const AuthState& state) {
  const auto* authenticated = std::get_if<Authenticated>(&state);
  std::optional<User> user;
  if (authenticated) user = authenticated->user;
  // user_ is empty at the start as well, so without badgeShown_ a first state with no user would
  // look unchanged and leave the slot without a badge.
  if (badgeShown_ && user == user_) return;
  badgeShown_ = true;
  user_ = std::move(user);
  // Null the first time, which delete accepts. Deleting a widget also takes it out of its layout,
  // so the new badge stands alone in the slot.
  delete badge_;
  if (user_) {
    badge_ = new UserAvatar(*user_, kBadgeSize, badgeSlot_);
  } else {
    badge_ = new ShieldLogo(kBadgeSize, badgeSlot_);
  }
  badgeSlot_->layout()->addWidget(badge_);
}

void HomeHeader::restyle() {
  toolkit::ui::TextStyle title = toolkit::ui::themeOf(this).text.titleLarge;
  title.weight = 700;
  styleLabel(title_, title, AppColors::of(this).textPrimary);
}

}  // namespace morvane

#include "moc_home_header.cpp"
