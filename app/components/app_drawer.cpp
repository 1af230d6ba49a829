/*
 * Builds the navigation drawer: a header with the user, a scrolling list of entries and a sign-out
 * entry fixed below it. The constructor lays everything out once; afterwards the auth listener
 * updates the header and showAppTexts supplies the labels. Most entries close the drawer first and
 * then navigate, working on local copies because closing can destroy the entry whose function is
 * running. The language entry is the exception and leaves the drawer open under its sheet.
 */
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
#include "app/l10n/current_app_l10n.h"
#include "app/settings/language_sheet.h"
#include "app/shell/service_locator.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "app/theme/locale_bloc.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

namespace glyph {
inline constexpr toolkit::ui::Glyph personOutline{0xe7ff};
inline constexpr toolkit::ui::Glyph verifiedUser{0xe8e8};
inline constexpr toolkit::ui::Glyph speed{0xe9e4};
inline constexpr toolkit::ui::Glyph devices{0xe1b1};
inline constexpr toolkit::ui::Glyph history{0xe889};
inline constexpr toolkit::ui::Glyph language{0xe894};
inline constexpr toolkit::ui::Glyph settings{0xe8b8};
inline constexpr toolkit::ui::Glyph logout{0xe9ba};
}  // namespace glyph

constexpr int kHeaderSide = 18;
constexpr int kHeaderBottom = 12;
constexpr int kListSpace = 4;
constexpr int kBottomSpace = 8;

}  // namespace

AppDrawer::AppDrawer(std::shared_ptr<AuthBloc> auth, toolkit::ui::Router& router, std::function<void()> closeDrawer,
                     QWidget* parent, Pages pages)
    : QWidget(parent), auth_(std::move(auth)), router_(router), closeDrawer_(std::move(closeDrawer)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kBottomSpace);
  column->setSpacing(0);

  // The header gets a layout of its own, so that its margins do not apply to the dividers and the
  // list, which reach both edges.
  header_ = new DrawerHeader(this);
  auto* headerBox = new QVBoxLayout;
  headerBox->setContentsMargins(kHeaderSide, kHeaderSide, kHeaderSide, kHeaderBottom);
  headerBox->addWidget(header_);
  column->addLayout(headerBox);
  column->addWidget(new DrawerDivider(this));
  column->addSpacing(kListSpace);

  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  // The list takes the width of the viewport, so no sideways scrolling is needed, and it fills the
  // height when its entries are few.
  scroller->setWidgetResizable(true);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area takes no keyboard focus itself, which leaves no extra stop beside the entries.
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget;
  auto* entries = new QVBoxLayout(list);
  entries->setContentsMargins(0, 0, 0, 0);
  entries->setSpacing(0);
  // This entry is added even without a builder; tapping it then only closes the drawer. The two
  // optional pages below get no entry at all when their builder is empty.
  addProfileEntry(list, &AppL10n::editProfile, std::move(pages.editProfile));
  if (pages.privacyDashboard) {
    addPageEntry(list, glyph::verifiedUser, &AppL10n::privacyDashboard, std::move(pages.privacyDashboard));
  }
  if (pages.speedTest) addPageEntry(list, glyph::speed, &AppL10n::speedTest, std::move(pages.speedTest));
  addPathEntry(list, glyph::devices, &AppL10n::devices, QStringLiteral("/settings/devices"));
  addPathEntry(list, glyph::history, &AppL10n::activeSessions, QStringLiteral("/settings/sessions"));
  addLanguageEntry(list, &AppL10n::language);
  addPathEntry(list, glyph::settings, &AppL10n::settings, QStringLiteral("/settings"));
  // Has to come after the entries: the add functions append to this layout, so an entry added
  // later would land below the stretch, at the bottom of the list.
  entries->addStretch(1);
  scroller->setWidget(list);
  // The drawer's own background shows through the list (setWidget turns filling on).
  list->setAutoFillBackground(false);
  // The only part of the column with a stretch factor, so it takes the height left over and keeps
  // the sign-out entry at the bottom.
  column->addWidget(scroller, 1);

  column->addSpacing(kListSpace);
  column->addWidget(new DrawerDivider(this));
  auto* signOut = new AppDrawerItem(
      glyph::logout, QString(),
      [auth = auth_, router = &router_, close = closeDrawer_] {
        // Closing may delete this entry and with it this function: act on copies.
        const auto signedInWith = auth;
        toolkit::ui::Router* const shown = router;
        // The drawer closes first, then the sign-out is requested, then the login page is opened.
        // The copied shared pointer keeps the bloc alive through all of it.
        if (const auto closeNow = close) closeNow();
        signedInWith->add(LogoutRequested{});
        spawnDetached(shown->go(QStringLiteral("/login")));
      },
      true, this);
  showLabel(signOut, &AppL10n::signOut);
  column->addWidget(signOut);

  // Shows the state that is already there, as the listener below is for later changes.
  showAuthState();
  subscription_ = auth_->listen([this](const AuthState&) { showAuthState(); });
}

AppDrawer::~AppDrawer() = default;

toolkit::ui::DrawerOptions AppDrawer::drawerOptions(const QWidget* anchor) {
  toolkit::ui::DrawerOptions options;
  options.background = AppColors::of(anchor).background;
  // The narrower of a fixed maximum and a share of the window's width, rounded down. It captures
  // nothing and so does not depend on `anchor`, whereas the background above is the colour at the
  // time of this call.
  options.width = [](int rootWidth) { return std::min(kMaxWidth, int(rootWidth * kWidthShare)); };
  return options;
}

QList<AppDrawerItem*> AppDrawer::items() const { return items_; }

void AppDrawer::addPathEntry(QWidget* list, toolkit::ui::Glyph icon, AppText label, const QString& location) {
  auto* item = new AppDrawerItem(icon, QString(), [router = &router_, close = closeDrawer_, location] {
    // Closing may delete this entry and with it this function: act on copies.
    toolkit::ui::Router* const shown = router;
    // The text is copied as well, since the captured `location` would go away together with the
    // entry.
    const QString target = location;
    if (const auto closeNow = close) closeNow();
    spawnDetached(shown->push(target));
  });
  list->layout()->addWidget(item);
  showLabel(item, label);
}

// The sheet opens over the drawer, which stays open until a language is chosen.
void AppDrawer::addLanguageEntry(QWidget* list, AppText label) {
  // Capturing `this` is enough here: the drawer is not closed first, and the entry is a descendant
  // of the drawer, so it cannot outlive it. The close function goes to the sheet instead.
  auto* item = new AppDrawerItem(glyph::language, QString(), [this] {
    spawnDetached(openLanguageSheet(this, serviceLocator().get<LocaleBloc>(), closeDrawer_));
  });
  list->layout()->addWidget(item);
  showLabel(item, label);
}

void AppDrawer::addPageEntry(QWidget* list, toolkit::ui::Glyph icon, AppText label, PageBuilder buildPage) {
  auto* item = new AppDrawerItem(icon, QString(), [router = &router_, close = closeDrawer_, buildPage] {
    // Closing may delete this entry and with it this function: act on copies.
    toolkit::ui::Router* const shown = router;
    const PageBuilder build = buildPage;
    if (const auto closeNow = close) closeNow();
    // Such a page has no path of its own. It is pushed on the navigator directly, under the
    // location already shown, whereas addPathEntry goes through the router with a new path.
    shown->navigator().push(std::make_unique<toolkit::ui::Route>(
        shown->location(), [build](toolkit::ui::Route&) { return build(); }));
  });
  list->layout()->addWidget(item);
  showLabel(item, label);
}

void AppDrawer::addProfileEntry(QWidget* list, AppText label, ProfileEditorBuilder buildEditor) {
  auto* item = new AppDrawerItem(glyph::personOutline, QString(), [auth = auth_, router = &router_,
                                                                   close = closeDrawer_, buildEditor] {
    // Closing may delete this entry and with it this function: act on copies.
    toolkit::ui::Router* const shown = router;
    const auto signedInWith = auth;
    const ProfileEditorBuilder build = buildEditor;
    if (const auto closeNow = close) closeNow();
    // The state is read when the entry is tapped, not when the drawer was built, so the editor
    // gets the current user. Without a signed-in user the drawer has closed and no page opens.
    const auto* signedIn = std::get_if<Authenticated>(&signedInWith->state());
    if (!signedIn || !build) return;
    // `signedIn` points into the bloc's state, which may have changed by the time the route builds
    // its page, so the user is copied. The route's function also holds the bloc.
    const User user = signedIn->user;
    shown->navigator().push(std::make_unique<toolkit::ui::Route>(
        shown->location(), [build, user, signedInWith](toolkit::ui::Route&) { return build(user, signedInWith); }));
  });
  list->layout()->addWidget(item);
  showLabel(item, label);
}

void AppDrawer::showLabel(AppDrawerItem* item, AppText label) {
  // The label is a pointer to a member function of AppL10n, not a finished text, so it can be
  // asked of whichever texts are passed in. Entries are created with an empty text and get their
  // label only here.
  showAppTexts(item, [item, label](const AppL10n& texts) { item->setText((texts.*label)()); });
  // The list follows the order of these calls, with sign-out last: eight entries with both
  // optional pages, six with neither.
  items_ << item;
}

void AppDrawer::showAuthState() {
  const auto* signedIn = std::get_if<Authenticated>(&auth_->state());
  // Any state other than Authenticated clears the user from the header, so nothing of the old
  // account stays there after a sign-out.
  header_->setUser(signedIn ? std::optional<User>(signedIn->user) : std::nullopt);
}

// The colour is looked up at each painting, so a changed theme shows with the next repaint.
void AppDrawer::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::of(this).background); }

}  // namespace morvane

#include "moc_app_drawer.cpp"
