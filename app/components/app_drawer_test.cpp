/*
 * Drives the drawer with real clicks and key presses and checks what reaches the router, the
 * AuthBloc and the close callback. The fixture starts each test at "/home" with nobody signed in;
 * signIn then brings the bloc to Authenticated. Most tests put the drawer straight into the window
 * with a callback that just counts in closes, so the drawer stays there to be looked at
 * afterwards. The last ones show it in a SideDrawer, where closing is real. Navigation and sign-in
 * finish in later events, so tests wait for their outcome before checking it.
 */
#include "app/components/app_drawer.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/auth/auth_bloc.h"
#include "app/auth/auth_test_fixture.h"
#include "app/components/app_drawer_item.h"
#include "app/components/components_test_fixture.h"
#include "app/components/drawer_header.h"
#include "app/settings/language_sheet.h"
#include "app/settings/preferences_test_support.h"
#include "app/shell/service_locator.h"
#include "app/theme/locale_bloc.h"
#include "toolkit/ui/controls/list_row.h"
#include "toolkit/ui/overlay/bottom_sheet.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/navigation/router.h"
#include "toolkit/testing/process_events.h"

namespace morvane {
namespace {

using toolkit::ui::Route;
using toolkit::ui::RouteError;

// Whom the drawer's profile editor was built for.
struct ProfileEditorCalls {
  // Both lists grow by one per call, so the same index in each belongs to the same call.
  std::vector<User> users;
  std::vector<std::shared_ptr<AuthBloc>> blocs;
};

// On the testbed backend: a real session, a real sign-out.
class AppDrawerTest : public AuthBackendTest, public ThemedTestWindow {
 protected:
  AppDrawerTest()
      : router([](Route&, const RouteError& error) {
          // An unknown location shows a label instead of failing, so a wrong path shows up as a
          // location or page that doesn't match.
          return std::make_unique<QLabel>("Page not found: " + error.description());
        }) {
    for (const QString path : {"/home", "/login", "/settings", "/settings/devices", "/settings/sessions"}) {
      // Each page is just a label with its own location; the tests need the routes to exist, not
      // the real screens.
      router.addRoute(path, [](Route& route) { return std::make_unique<QLabel>(route.location()); });
    }
    // Home has to be in place first: the depths checked below count it as 1, so a pushed page
    // gives 2.
    toolkit::waitFor(router.go("/home"));
    bloc = std::make_shared<AuthBloc>(repository_);
  }

  // The body runs before the members are destroyed, so the bloc is closed while the router and the
  // backend fixture still exist.
  ~AppDrawerTest() override { bloc->close(); }

  // For one call per test, since a widget takes only one layout. The window owns the drawer.
  AppDrawer* makeDrawer() {
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* drawer = new AppDrawer(bloc, router, [this] { ++closes; }, &window);
    layout->addWidget(drawer);
    return drawer;
  }

  // With a profile editor that records its calls.
  AppDrawer* makeDrawerWithEditor(ProfileEditorCalls& calls) {
    // The editor builder keeps a reference to calls, so calls has to live for as long as the entry
    // can be activated.
    AppDrawer::Pages pages;
    pages.editProfile = [&calls](const User& user, std::shared_ptr<AuthBloc> auth) {
      calls.users.push_back(user);
      calls.blocs.push_back(auth);
      return std::make_unique<QLabel>("editor");
    };
    return new AppDrawer(bloc, router, [this] { ++closes; }, &window, std::move(pages));
  }

  // Stores a session first, then has the bloc look for it. The answer arrives through the event
  // loop, so the loop has to run until the state changes; WaitForMoreEvents sleeps between events
  // instead of spinning.
  void signIn() {
    storeSession();
    bloc->add(CheckSessionRequested{});
    while (!std::holds_alternative<Authenticated>(bloc->state())) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }

  // Waits until the router shows that location.
  void waitForLocation(const QString& location) {
    while (router.location() != location) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  // Finds an entry by its shown text, so it depends on the labels being in English. ADD_FAILURE
  // records the failure without ending the test, and the caller then gets nullptr.
  static AppDrawerItem* entry(const AppDrawer& drawer, const QString& label) {
    for (AppDrawerItem* item : drawer.items()) {
      if (item->text() == label) return item;
    }
    ADD_FAILURE() << "no entry " << label.toStdString();
    return nullptr;
  }

  static QStringList labels(const AppDrawer& drawer) {
    QStringList result;
    for (const AppDrawerItem* item : drawer.items()) result << item->text();
    return result;
  }

  toolkit::ui::Router router;
  std::shared_ptr<AuthBloc> bloc;
  // How often the drawer has asked to be closed.
  int closes = 0;
};

TEST_F(AppDrawerTest, SignedOutTheHeaderIsAnEmptySpaceAndTheEntriesAreThere) {
  AppDrawer* drawer = makeDrawer();
  show();
  EXPECT_FALSE(drawer->header()->user().has_value());
  EXPECT_EQ(drawer->header()->height(), DrawerHeader::kEmptyHeight);
  // The order matters too: items() runs from top to bottom, and other tests take the last one for
  // "Sign Out".
  EXPECT_EQ(labels(*drawer), (QStringList{"Edit Profile", "Devices", "Active Sessions", "Language", "Settings", "Sign Out"}));
  EXPECT_TRUE(drawer->items().last()->isDestructive());
}

// The drawer is built before the sign-in, so the header can't get the user from the state at
// construction; it has to follow the bloc.
TEST_F(AppDrawerTest, SignedInTheHeaderShowsTheUserAndFollowsTheSession) {
  AppDrawer* drawer = makeDrawer();
  show();
  signIn();
  const auto& user = drawer->header()->user();
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->email, QString::fromLatin1(testbed::TestbedBackend::kEmail));
  EXPECT_FALSE(drawer->header()->shownName().isEmpty());
  // Once the layouts have taken the header's new height.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(drawer->header()->height(), DrawerHeader::kAvatarSize);
  EXPECT_EQ(drawer->header()->accessibleDescription(), user->email);
}

struct PathEntry {
  QString label;
  QString location;
};

TEST_F(AppDrawerTest, PathEntriesCloseTheDrawerAndPushTheirLocation) {
  AppDrawer* drawer = makeDrawer();
  show();
  const PathEntry entries[] = {
      {"Devices", "/settings/devices"}, {"Active Sessions", "/settings/sessions"}, {"Settings", "/settings"}};
  // Counts along with closes, 1, 2, 3 over the three entries, so an entry that closes twice or not
  // at all is caught at its own step.
  int expectedCloses = 0;
  for (const auto& [label, location] : entries) {
    AppDrawerItem* item = entry(*drawer, label);
    QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    waitForLocation(location);
    EXPECT_EQ(closes, ++expectedCloses) << location.toStdString();
    // Pushed over home: back leads there again.
    EXPECT_EQ(router.navigator().depth(), 2) << location.toStdString();
    // Goes back to home, so that the next entry is again pushed at depth 2 and not on top of this
    // page.
    ASSERT_TRUE(router.pop());
  }
}

// An editor builder is given here, so it is the missing user, not a missing page, that keeps the
// editor from opening.
TEST_F(AppDrawerTest, EditProfileWithNobodySignedInOnlyClosesTheDrawer) {
  ProfileEditorCalls calls;
  AppDrawer* drawer = makeDrawerWithEditor(calls);
  show();
  AppDrawerItem* edit = entry(*drawer, "Edit Profile");
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  // Gives a page that would be pushed in a later event the chance to show up in the depth below.
  QCoreApplication::processEvents();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(calls.users.empty());
  EXPECT_EQ(router.navigator().depth(), 1);
}

TEST_F(AppDrawerTest, EditProfileClosesTheDrawerAndOpensTheEditorForTheSignedInUser) {
  ProfileEditorCalls calls;
  AppDrawer* drawer = makeDrawerWithEditor(calls);
  show();
  signIn();
  AppDrawerItem* edit = entry(*drawer, "Edit Profile");
  ASSERT_NE(edit, nullptr);
  // The entry is activated from the keyboard here, with the focus set as Tab would set it; the
  // signed-out case above uses the mouse.
  edit->setFocus(Qt::TabFocusReason);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(closes, 1);
  // Home and the editor. An ASSERT, because the top page is read next and would otherwise be
  // home's label.
  ASSERT_EQ(router.navigator().depth(), 2);
  auto* page = qobject_cast<QLabel*>(router.navigator().top()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->text(), "editor");
  ASSERT_EQ(calls.users.size(), 1u);
  EXPECT_EQ(calls.users[0].email, QString::fromLatin1(testbed::TestbedBackend::kEmail));
  // The very same bloc object, not another one for the same user, so the editor and the drawer
  // work on one state.
  EXPECT_EQ(calls.blocs[0], bloc);
}

TEST_F(AppDrawerTest, SignOutClosesEndsTheSessionAndGoesToLogin) {
  AppDrawer* drawer = makeDrawer();
  show();
  signIn();
  AppDrawerItem* signOut = drawer->items().last();
  signOut->setFocus(Qt::TabFocusReason);
  QTest::keyClick(signOut, Qt::Key_Return);
  EXPECT_EQ(closes, 1);
  // The new location and the end of the session are awaited separately, so the test doesn't depend
  // on which comes first.
  waitForLocation("/login");
  while (!std::holds_alternative<Unauthenticated>(bloc->state())) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // Login has replaced home instead of lying over it: with a depth of 1 there is no signed-in page
  // left to go back to.
  EXPECT_EQ(router.navigator().depth(), 1);
  // Exactly one logout request was sent, and the stored session is gone as well, so a later
  // session check would find nothing to restore.
  EXPECT_EQ(backend_.requestsTo("POST", "/auth/logout").size(), 1u);
  EXPECT_TRUE(storage_->entries.isEmpty());
  EXPECT_FALSE(drawer->header()->user().has_value());
}

// Tab is pressed after each check, so the focus has to walk through the entries in the order of
// items(), without skipping one or stopping elsewhere in between.
TEST_F(AppDrawerTest, EveryEntryIsReachedByTabAndIsANamedButton) {
  AppDrawer* drawer = makeDrawer();
  show();
  QWidget* focus = drawer->items().first();
  focus->setFocus(Qt::TabFocusReason);
  for (AppDrawerItem* item : drawer->items()) {
    EXPECT_EQ(QApplication::focusWidget(), item) << item->text().toStdString();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), item->text());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_F(AppDrawerTest, InTheSideDrawerAnEntryClosesItThenPushes) {
  show();
  toolkit::ui::SideDrawer side(
      &window,
      [this, &side] { return std::make_unique<AppDrawer>(bloc, router, [&side] { side.close(); }); },
      AppDrawer::drawerOptions(&window));
  side.open();
  advance(toolkit::ui::DrawerLayer::kDuration);
  // A QPointer, as the panel belongs to the side drawer and may be deleted after closing.
  QPointer<AppDrawer> drawer = window.findChild<AppDrawer*>();
  ASSERT_NE(drawer, nullptr);
  // The cap applies here: a window 400 wide, for example, would give 86 % = 344, cut to 320.
  EXPECT_EQ(drawer->width(), 320);
  AppDrawerItem* settings = entry(*drawer, "Settings");
  QTest::mouseClick(settings, Qt::LeftButton, {}, settings->rect().center());
  // Counts as closed at once, before the closing animation has run; the check at the end makes
  // sure that it stays so.
  EXPECT_FALSE(side.isOpen());
  waitForLocation("/settings");
  advance(toolkit::ui::DrawerLayer::kDuration);
  EXPECT_FALSE(side.isOpen());
}

TEST_F(AppDrawerTest, LanguageOpensItsSheetOverTheOpenDrawerWhichClosesOnceOneIsChosen) {
  // The language sheet's choice ends up in this LocaleBloc, which the test reads back from the
  // same locator below.
  serviceLocator().registerLazySingleton<LocaleBloc>([] { return std::make_shared<LocaleBloc>(); });
  show();
  toolkit::ui::SideDrawer side(
      &window,
      [this, &side] {
        return std::make_unique<AppDrawer>(bloc, router, [this, &side] {
          ++closes;
          side.close();
        });
      },
      AppDrawer::drawerOptions(&window));
  side.open();
  advance(toolkit::ui::DrawerLayer::kDuration);
  AppDrawerItem* language = entry(*window.findChild<AppDrawer*>(), "Language");
  ASSERT_NE(language, nullptr);
  QTest::mouseClick(language, Qt::LeftButton, {}, language->rect().center());
  auto* sheet = window.findChild<LanguageSheet*>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(side.isOpen());
  // Unlike the other entries, this one must not close the drawer when tapped, only after a choice.
  EXPECT_EQ(closes, 0);

  advance(toolkit::ui::BottomSheetLayer::kDuration);
  // Row 3, the fourth, is French, as the language check below expects; reordering the sheet's rows
  // means changing this index.
  QTest::mouseClick(sheet->rows()[3], Qt::LeftButton, {}, sheet->rows()[3]->rect().center());
  advance(toolkit::ui::BottomSheetLayer::kDuration);
  // The drawer's close callback may come in a later event than the tap, so the test waits for the
  // first call, for up to a minute.
  toolkit::processEventsUntil([&] { return closes != 0; }, std::chrono::minutes(1));
  EXPECT_FALSE(side.isOpen());
  const auto locale = serviceLocator().get<LocaleBloc>();
  ASSERT_TRUE(locale->state().has_value());
  EXPECT_EQ(locale->state()->language(), QLocale::French);
  // The choice reaches the file before the test's home goes.
  toolkit::processEventsUntil([] { return readFileBytes(preferencesFilePath()).contains("\"fr\""); },
                              std::chrono::minutes(1));
  // The locator is shared by the whole process; without the reset this LocaleBloc would still be
  // registered in later tests.
  serviceLocator().reset();
}

TEST_F(AppDrawerTest, ThePanelTakes86PercentOfTheWidthUpTo320InTheBackgroundColour) {
  show();
  const toolkit::ui::DrawerOptions options = AppDrawer::drawerOptions(&window);
  // 0.86 x 300 = 258 is below the cap, while 0.86 x 1200 = 1032 is cut to 320.
  EXPECT_EQ(options.width(300), 258);
  EXPECT_EQ(options.width(1200), 320);
  EXPECT_EQ(options.background, AppColors::dark().background);
}

}  // namespace
}  // namespace morvane
