#include "app/components/app_drawer.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

#include "app/auth/auth_bloc.h"
#include "app/components/app_drawer_item.h"
#include "app/components/drawer_divider.h"
#include "app/components/drawer_header.h"
#include "app/l10n/app_l10n.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

namespace glyph {
inline constexpr toolkit::ui::Glyph devices{0xe1b1};
inline constexpr toolkit::ui::Glyph history{0xe889};
inline constexpr toolkit::ui::Glyph settings{0xe8b8};
inline constexpr toolkit::ui::Glyph logout{0xe9ba};
}  // namespace glyph

constexpr int kHeaderSide = 18;
constexpr int kHeaderBottom = 12;
constexpr int kListSpace = 4;
constexpr int kBottomSpace = 8;

}  // namespace

AppDrawer::AppDrawer(std::shared_ptr<AuthBloc> auth, toolkit::ui::Router& router, std::function<void()> closeDrawer,
                     QWidget* parent)
    : QWidget(parent), auth_(std::move(auth)), router_(router), closeDrawer_(std::move(closeDrawer)) {
  const AppL10n& texts = AppL10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kBottomSpace);
  column->setSpacing(0);

  header_ = new DrawerHeader(this);
  auto* headerBox = new QVBoxLayout;
  headerBox->setContentsMargins(kHeaderSide, kHeaderSide, kHeaderSide, kHeaderBottom);
  headerBox->addWidget(header_);
  column->addLayout(headerBox);
  column->addWidget(new DrawerDivider(this));
  column->addSpacing(kListSpace);

  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* entries = new QVBoxLayout(list);
  entries->setContentsMargins(0, 0, 0, 0);
  entries->setSpacing(0);
  addPathEntry(list, glyph::devices, texts.devices(), QStringLiteral("/settings/devices"));
  addPathEntry(list, glyph::history, texts.activeSessions(), QStringLiteral("/settings/sessions"));
  addPathEntry(list, glyph::settings, texts.settings(), QStringLiteral("/settings"));
  entries->addStretch(1);
  scroller->setWidget(list);
  column->addWidget(scroller, 1);

  column->addSpacing(kListSpace);
  column->addWidget(new DrawerDivider(this));
  auto* signOut = new AppDrawerItem(
      glyph::logout, texts.signOut(),
      [auth = auth_, router = &router_, close = closeDrawer_] {
        // The drawer may be gone once it closes: only copies from here on.
        if (close) close();
        auth->add(LogoutRequested{});
        spawnDetached(router->go(QStringLiteral("/login")));
      },
      true, this);
  items_ << signOut;
  column->addWidget(signOut);

  showAuthState();
  subscription_ = auth_->listen([this](const AuthState&) { showAuthState(); });
}

AppDrawer::~AppDrawer() = default;

toolkit::ui::DrawerOptions AppDrawer::drawerOptions(const QWidget* anchor) {
  toolkit::ui::DrawerOptions options;
  options.background = AppColors::of(anchor).background;
  options.width = [](int rootWidth) { return std::min(kMaxWidth, int(rootWidth * kWidthShare)); };
  return options;
}

QList<AppDrawerItem*> AppDrawer::items() const { return items_; }

void AppDrawer::addPathEntry(QWidget* list, toolkit::ui::Glyph icon, const QString& label, const QString& location) {
  auto* item = new AppDrawerItem(icon, label, [router = &router_, close = closeDrawer_, location] {
    if (close) close();
    spawnDetached(router->push(location));
  });
  list->layout()->addWidget(item);
  items_ << item;
}

void AppDrawer::showAuthState() {
  const auto* signedIn = std::get_if<Authenticated>(&auth_->state());
  header_->setUser(signedIn ? std::optional<User>(signedIn->user) : std::nullopt);
}

void AppDrawer::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::of(this).background); }

}  // namespace morvane
