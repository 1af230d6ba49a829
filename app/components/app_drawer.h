#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/l10n/current_app_l10n.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/overlay/side_drawer.h"

namespace toolkit::ui {
class Router;
}

namespace morvane {

class AuthBloc;
class AppDrawerItem;
class DrawerHeader;
struct User;

// The drawer's entries whose pages come from outside it. With
// privacyDashboard, the "Privacy Dashboard" entry opens its page; with
// speedTest, the "Speed Test" entry. "Edit Profile" opens editProfile's page
// while someone is signed in, and otherwise only closes the drawer.
struct AppDrawerPages {
  // Builds a page pushed over the current route without a location of its own.
  using PageBuilder = std::function<std::unique_ptr<QWidget>()>;
  // Builds the profile editor of the signed-in user, handed the drawer's AuthBloc.
  using ProfileEditorBuilder =
      std::function<std::unique_ptr<QWidget>(const User& user, std::shared_ptr<AuthBloc> auth)>;

  PageBuilder privacyDashboard = {};
  PageBuilder speedTest = {};
  ProfileEditorBuilder editProfile = {};
};

// The home screen's side drawer: a header with the signed-in user (from the
// AuthBloc it is given, followed as it changes), the entries in a scrolling
// list, and below a divider "Sign Out". Every entry but "Language" first
// closes the drawer (closeDrawer), then acts: the path entries push their
// location on the router; "Sign Out" asks the AuthBloc to sign out and goes
// to "/login". "Language" opens the language sheet over the open drawer,
// which closes once a language is chosen.
class AppDrawer final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 320;
  static constexpr double kWidthShare = 0.86;

  using PageBuilder = AppDrawerPages::PageBuilder;
  using ProfileEditorBuilder = AppDrawerPages::ProfileEditorBuilder;

  using Pages = AppDrawerPages;

  AppDrawer(std::shared_ptr<AuthBloc> auth, toolkit::ui::Router& router, std::function<void()> closeDrawer,
            QWidget* parent = nullptr, Pages pages = {});
  ~AppDrawer() override;

  // The panel for the SideDrawer that shows it over anchor's root view: 86 %
  // of the root's width, at most 320, in the app's background colour.
  static toolkit::ui::DrawerOptions drawerOptions(const QWidget* anchor);

  DrawerHeader* header() const { return header_; }
  // The entries, top to bottom, the sign-out entry last.
  QList<AppDrawerItem*> items() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void addPathEntry(QWidget* list, toolkit::ui::Glyph icon, AppText label, const QString& location);
  void addLanguageEntry(QWidget* list, AppText label);
  void addPageEntry(QWidget* list, toolkit::ui::Glyph icon, AppText label, PageBuilder buildPage);
  void addProfileEntry(QWidget* list, AppText label, ProfileEditorBuilder buildEditor);
  // Adds item to the entries, labelled in the language as it changes.
  void showLabel(AppDrawerItem* item, AppText label);
  void showAuthState();

  std::shared_ptr<AuthBloc> auth_;
  toolkit::ui::Router& router_;
  std::function<void()> closeDrawer_;
  DrawerHeader* header_;
  QList<AppDrawerItem*> items_;
  StateSubscription subscription_;
};

}  // namespace morvane
