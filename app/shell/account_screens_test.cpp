/*
 * Drives the device, session, password, profile and export screens of the running app against a
 * testbed backend. A test stores a session, starts the app and routes to a page, then acts through
 * mouse and keyboard events and checks both the widgets and what the backend received or now
 * holds. Pages load asynchronously, so results are awaited with eventually before they are
 * compared. Faults, extra sessions and extra devices are set up before the page that meets them is
 * opened. Two derived fixtures reach their page through the drawer and through a settings row
 * instead of by its route.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <algorithm>

#include "app/account/account_empty_view.h"
#include "app/account/account_item_card.h"
#include "app/account/change_password_screen.h"
#include "app/account/devices_screen.h"
#include "app/account/edit_profile_screen.h"
#include "app/account/export_data_screen.h"
#include "app/account/sessions_screen.h"
#include "app/components/app_drawer.h"
#include "app/components/app_drawer_item.h"
#include "app/components/app_text_field.h"
#include "app/components/focusable_tap_target.h"
#include "app/components/drawer_header.h"
#include "app/components/status_snack_bars.h"
#include "app/connection/home/home_screen.h"
#include "app/settings/settings_screen.h"
#include "app/settings/settings_tiles.h"
#include "app/shell/app_start_fixture.h"
#include "app/shell/sign_in_test_support.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/overlay/modal_layer.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using testbed::TestbedBackend;

// The account screens on their routes, signed in to a testbed backend.
class AccountScreensTest : public AppStartFixture {
 protected:
  // Runs while the base fixture's members still exist. The inner wait yields the preferences
  // store, the outer one lets its write finish; without a root_ there is nothing to wait for.
  ~AccountScreensTest() override {
    if (root_) toolkit::waitFor(toolkit::waitFor(PreferencesStore::instance())->setBool("test_settled", true));
  }

  // Signed in, on "/settings" with `location` pushed over it.
  void open(const QString& location) {
    // The session has to be stored before start so that the app comes up signed in. Pushing over
    // "/settings" leaves that route underneath, which is where the password screen lands when it
    // closes.
    storeSession();
    start();
    toolkit::waitFor(router().go("/settings"));
    toolkit::waitFor(router().push(location));
  }

  template <typename Page>
  Page* page() const {
    return shown<Page>();
  }

  // A call the test makes with the app's own signed-in client.
  HttpResponse call(const QByteArray& method, const QString& path, std::optional<Json> body = std::nullopt) {
    // Blocks until the answer is there. The client comes from the app's service locator, so tests
    // use this only after start; signInElsewhere talks to the backend directly and can come
    // earlier.
    return toolkit::waitFor(serviceLocator().get<ApiClient>()->send(method, path, std::move(body), {}));
  }
  // Another sign-in of the account: a second session.
  void signInElsewhere() { (void)backend_.mintTokens(); }
  // Sent through the app's own client, so it belongs between start and the opening of the devices
  // page, whose list is then expected to hold the device.
  void registerOtherDevice(const char* name, const char* fingerprint) {
    call("POST", "/devices", Json{{"name", name}, {"fingerprint", fingerprint}, {"platform", "android"}});
  }

  // Every request to the endpoint fails with that status and error message.
  void failWith(const std::string& method, const std::string& path, int status, const char* message) {
    // The rule's times is left at its default here; the export retry test builds its own rule
    // because it needs a single failure.
    testbed::FaultRule fault;
    fault.method = method;
    fault.path = path;
    fault.status = status;
    fault.body = Json{{"error", {{"code", "UNAVAILABLE"}, {"message", message}}}};
    backend_.addFault(fault);
  }

  // Counts DELETE requests to any path, so 0 shows that nothing at all was asked to be removed.
  int deletes() const {
    int count = 0;
    for (const auto& request : backend_.requests()) count += request.method == "DELETE";
    return count;
  }

  static void tap(QWidget* widget) {
    // A null widget fails the test here but leaves only this helper; the calling test runs on.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  // Null while no dialog is open; answer relies on that both to wait for a dialog and to see it
  // close.
  toolkit::ui::ModalLayer* dialog() const { return toolkit::ui::ModalLayer::topmost(root_.get()); }
  // Taps the dialog's button with that text.
  void answer(const QString& text) {
    // Waits at both ends: the dialog may open a little after the tap, and returning before it has
    // closed could let the next dialog() call find the old one. If no button has the text, found
    // stays null and tap reports it.
    eventually([this] { return dialog() != nullptr; }, "a dialog");
    toolkit::ui::TextButton* found = nullptr;
    for (auto* button : dialog()->findChildren<toolkit::ui::TextButton*>()) {
      if (button->text() == text) found = button;
    }
    tap(found);
    eventually([this] { return dialog() == nullptr; }, "the dialog closes");
  }
  void eventuallySnackBar(const QString& text, const QColor& colour) {
    // The bar is looked up afresh on each poll, since it may not exist yet or may still be an
    // earlier one. Text and colour must match on the same bar.
    eventually(
        [&] {
          const toolkit::ui::SnackBar* bar = shownSnackBar(root_.get());
          return bar && bar->text == text && bar->background == colour;
        },
        "the snack bar " + text.toStdString());
  }
  // The accessible names Tab walks through inside `page`, from `first` on.
  static QStringList tabWalk(QWidget* page, QWidget* first) {
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    QList<QWidget*> visited;
    // The walk ends when the focus leaves the page or returns to a widget already visited, so a
    // closed tab cycle lists each stop once. The bound of 20 ends it in any case.
    for (int step = 0; step < 20; ++step) {
      QWidget* focus = QApplication::focusWidget();
      if (!focus || !page->isAncestorOf(focus) || visited.contains(focus)) break;
      visited << focus;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focus);
      // A stop without an accessible interface adds an empty name, which keeps one entry for each
      // widget visited.
      names << (accessible ? accessible->text(QAccessible::Name) : QString());
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    return names;
  }
  // Keeps the screen's own order, which the focus test needs to tell a row's neighbours.
  static std::vector<AccountItemCard*> cardsOf(const AccountListPage* screen) {
    std::vector<AccountItemCard*> cards;
    for (QWidget* card : screen->cards()) cards.push_back(qobject_cast<AccountItemCard*>(card));
    return cards;
  }
};

TEST_F(AccountScreensTest, OpeningTheDevicesScreenRegistersThisComputerAsThisDevice) {
  open("/settings/devices");
  auto* screen = page<DevicesScreen>();
  ASSERT_NE(screen, nullptr);
  eventually([&] { return !screen->cards().empty(); }, "the device list");
  // Exactly one registration: a page that registered twice could still show a single card, so the
  // requests are counted as well.
  EXPECT_EQ(backend_.requestsTo("POST", "/devices").size(), 1u);
  EXPECT_EQ(screen->countLine(), "1 device registered");
  const auto cards = cardsOf(screen);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]->badge(), "This device");
  EXPECT_EQ(cards[0]->detail(), "LINUX");
  // The row of this computer offers no removal; other tests use the missing button to tell it from
  // the rest.
  EXPECT_EQ(cards[0]->actionButton(), nullptr);
  EXPECT_EQ(cards[0]->borderColour(), QColor::fromRgb(0x0EA5E9));
}

TEST_F(AccountScreensTest, AnotherDeviceIsRemovedOnlyAfterTheDialogSaysYes) {
  // Spelled out instead of calling open, because the phone has to be registered after the app
  // starts and before the page loads its list.
  storeSession();
  start();
  registerOtherDevice("Living Room Phone", "phone-fingerprint");
  toolkit::waitFor(router().go("/settings"));
  toolkit::waitFor(router().push("/settings/devices"));
  auto* screen = page<DevicesScreen>();
  eventually([&] { return screen->cards().size() == 2; }, "both devices");
  EXPECT_EQ(screen->countLine(), "2 devices registered");
  AccountItemCard* phone = nullptr;
  for (AccountItemCard* card : cardsOf(screen)) {
    if (card->title() == "Living Room Phone") phone = card;
  }
  ASSERT_NE(phone, nullptr);
  EXPECT_TRUE(phone->badge().isEmpty());
  ASSERT_NE(phone->actionButton(), nullptr);

  tap(phone->actionButton());
  answer("Cancel");
  // Cancelling must neither send a request nor touch the list, so both are checked before the
  // second attempt.
  EXPECT_EQ(deletes(), 0);
  EXPECT_EQ(screen->cards().size(), 2u);

  tap(phone->actionButton());
  // Awaited here because the labels are read before answer is called; the wait inside answer then
  // passes at once.
  eventually([this] { return dialog() != nullptr; }, "a dialog");
  EXPECT_NE(dialog()->findChild<QLabel*>(), nullptr);
  // The dialog may hold several labels; it is enough that one of them carries the full question
  // with the device's name.
  bool named = false;
  for (QLabel* label : dialog()->findChildren<QLabel*>()) {
    named |= label->text() == "Remove \"Living Room Phone\"? It will be signed out of Morvane VPN.";
  }
  EXPECT_TRUE(named);
  answer("Remove");
  eventually([&] { return screen->cards().size() == 1; }, "the phone is gone");
  EXPECT_EQ(screen->countLine(), "1 device registered");
  // Asks the backend itself, so a card that merely vanished from the screen would not pass. The
  // one entry left must be the device still shown.
  const Json listed = call("GET", "/devices").body;
  ASSERT_EQ(listed["data"].size(), 1u);
  EXPECT_EQ(listed["data"][0]["name"], cardsOf(screen)[0]->title().toStdString());
}

TEST_F(AccountScreensTest, AfterARemovalTheKeyboardIsOnTheNeighbouringRow) {
  storeSession();
  start();
  // The name doubles as the fingerprint, which gives each phone a distinct one. With this computer
  // that makes four rows.
  for (const char* name : {"Phone A", "Phone B", "Phone C"}) registerOtherDevice(name, name);
  toolkit::waitFor(router().go("/settings"));
  toolkit::waitFor(router().push("/settings/devices"));
  auto* screen = page<DevicesScreen>();
  eventually([&] { return screen->cards().size() == 4; }, "every device");
  // A row without a button yields an empty string, so this computer keeps its position in the list
  // but is marked as unable to take the focus.
  const auto titles = [&] {
    std::vector<QString> shown;
    for (AccountItemCard* card : cardsOf(screen)) shown.push_back(card->actionButton() ? card->title() : QString());
    return shown;
  };
  // Looks for the focus on the rows' buttons only; "none" means that it is elsewhere and makes a
  // failed comparison readable.
  const auto focusedTitle = [&]() -> QString {
    for (AccountItemCard* card : cardsOf(screen)) {
      if (card->actionButton() && card->actionButton()->hasFocus()) return card->title();
    }
    return QStringLiteral("none");
  };
  // Removes the device `name` from the keyboard and the dialog.
  const auto remove = [&](const QString& name) {
    // The count is taken before the key press, so the wait at the end means one row fewer than
    // before, whatever the list's size.
    const size_t before = screen->cards().size();
    for (AccountItemCard* card : cardsOf(screen)) {
      if (card->title() == name) card->actionButton()->setFocus(Qt::TabFocusReason);
    }
    // The key goes to whichever widget really has the focus. Had the button refused it, no dialog
    // would open and answer would fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    answer("Remove");
    eventually([&] { return screen->cards().size() == before - 1; }, "the device is gone");
  };

  // A row in the middle: the one below takes its place and the focus.
  std::vector<QString> order = titles();
  // Finds the first removable row. With rows A, B, C and then this computer, A is removed and B
  // must receive the focus.
  const auto others = std::find_if(order.begin(), order.end(), [](const QString& title) { return !title.isEmpty(); });
  // Guards the read of the following entry: if the search ends on the last row or finds none,
  // there is no row below to compare with.
  ASSERT_LT(others + 1, order.end());
  const QString removed = *others;
  const QString below = *(others + 1);
  // An empty title here would be this computer, which cannot take the focus, and the expectation
  // would make no sense.
  ASSERT_FALSE(below.isEmpty());
  remove(removed);
  EXPECT_EQ(focusedTitle(), below);

  // The last row that can be removed (this computer's, below it, cannot
  // take the focus): the nearest one above that can.
  order = titles();
  const auto hasButton = [](const QString& title) { return !title.isEmpty(); };
  // Searching backwards skips the empty entry of this computer. For B, C and an empty title, last
  // is C; the search continued from last + 1 moves upwards and gives B as the expected focus.
  const auto last = std::find_if(order.rbegin(), order.rend(), hasButton);
  ASSERT_NE(last, order.rend());
  const auto above = std::find_if(last + 1, order.rend(), hasButton);
  ASSERT_NE(above, order.rend());
  const QString expected = *above;
  remove(*last);
  EXPECT_EQ(focusedTitle(), expected);
}

TEST_F(AccountScreensTest, TheListsAndTheFormAreReachedByTabAsNamedControls) {
  signInElsewhere();
  open("/settings/sessions");
  auto* sessions = page<SessionsScreen>();
  eventually([&] { return sessions->cards().size() == 2; }, "both sessions");
  const QStringList sessionNames = tabWalk(sessions, sessions->signOutAllButton());
  EXPECT_EQ(sessionNames.first(), "Sign Out All");
  // The colon keeps "Sign Out All" out of the filter. Of the two sessions only the other one has a
  // button, so one name is left; the whole walk is printed on failure.
  EXPECT_EQ(sessionNames.filter("Sign Out: ").size(), 1) << sessionNames.join(" | ").toStdString();

  toolkit::waitFor(router().push("/change-password"));
  auto* form = page<ChangePasswordScreen>();
  // Checks that each control is among the stops, not the exact list, so further stops on the way
  // are allowed.
  const QStringList formNames = tabWalk(form, form->currentField()->lineEdit());
  for (const char* expected : {"Current password", "New password", "Confirm new password", "Update Password"}) {
    EXPECT_TRUE(formNames.contains(expected)) << expected << " in " << formNames.join(" | ").toStdString();
  }
}

TEST_F(AccountScreensTest, AFailingRemovalShowsItsMessageInRedAndKeepsTheList) {
  storeSession();
  start();
  registerOtherDevice("Old Tablet", "tablet-fingerprint");
  // Only the tablet is registered so far, since this computer is added when the page opens; the
  // first entry is therefore the tablet, and its id aims the fault at that one device.
  const std::string id = call("GET", "/devices").body["data"][0]["id"];
  failWith("DELETE", "/devices/" + id, 503, "Devices are busy.");
  toolkit::waitFor(router().go("/settings"));
  toolkit::waitFor(router().push("/settings/devices"));
  auto* screen = page<DevicesScreen>();
  eventually([&] { return screen->cards().size() == 2; }, "both devices");
  for (AccountItemCard* card : cardsOf(screen)) {
    // Only the tablet's card has a button, so the loop makes a single tap and one dialog is
    // waiting for the answer.
    if (card->actionButton()) tap(card->actionButton());
  }
  answer("Remove");
  eventuallySnackBar("Devices are busy.", kErrorSnackBarColour);
  EXPECT_EQ(screen->cards().size(), 2u);
}

TEST_F(AccountScreensTest, AFailingListShowsItsMessageInRedOverTheEmptyView) {
  // The page asks for its list on opening, so the fault has to be in place before that.
  failWith("GET", "/sessions", 503, "Sessions are unavailable.");
  open("/settings/sessions");
  auto* screen = page<SessionsScreen>();
  ASSERT_NE(screen, nullptr);
  eventuallySnackBar("Sessions are unavailable.", kErrorSnackBarColour);
  EXPECT_TRUE(screen->showsEmptyView());
  EXPECT_EQ(screen->findChild<AccountEmptyView*>()->text(), "No active sessions");
  // isVisibleTo asks whether the button would show together with the screen, so the result does
  // not depend on the window itself being visible.
  EXPECT_FALSE(screen->signOutAllButton()->isVisibleTo(screen));
}

TEST_F(AccountScreensTest, SignOutAllEndsEveryOtherSessionAfterTheDialogAndEmptiesTheList) {
  signInElsewhere();
  open("/settings/sessions");
  auto* screen = page<SessionsScreen>();
  eventually([&] { return screen->cards().size() == 2; }, "both sessions");
  EXPECT_EQ(screen->countLine(), "2 active sessions");
  EXPECT_TRUE(screen->signOutAllButton()->isVisibleTo(screen));
  // Counted over all cards, because two current sessions, or none, would be as wrong as a missing
  // badge.
  int current = 0;
  for (AccountItemCard* card : cardsOf(screen)) {
    if (card->badge() == "Current") {
      ++current;
      EXPECT_EQ(card->actionButton(), nullptr);
      EXPECT_EQ(card->borderColour(), QColor::fromRgb(0x10B981));
    } else {
      EXPECT_NE(card->actionButton(), nullptr);
    }
  }
  EXPECT_EQ(current, 1);

  tap(screen->signOutAllButton());
  answer("Sign Out All");
  // The list empties although this session lives on; the backend's own list, read at the end,
  // still holds one.
  eventually([&] { return screen->showsEmptyView(); }, "the empty view");
  EXPECT_FALSE(screen->signOutAllButton()->isVisibleTo(screen));
  // A single request to the collective endpoint does the work, rather than one request for each
  // session.
  EXPECT_EQ(backend_.requestsTo("DELETE", "/sessions/all-except-current").size(), 1u);
  // This one stays signed in; the other is gone.
  EXPECT_EQ(call("GET", "/sessions").body["data"].size(), 1u);
}

TEST_F(AccountScreensTest, RevokingASessionEndsItOnTheBackendWithoutADialog) {
  signInElsewhere();
  open("/settings/sessions");
  auto* screen = page<SessionsScreen>();
  eventually([&] { return screen->cards().size() == 2; }, "both sessions");
  // The current session has no button, so exactly one is tapped. The loop runs over a vector
  // returned by value, which a rebuilt list cannot change underneath it.
  for (AccountItemCard* card : cardsOf(screen)) {
    if (card->actionButton()) tap(card->actionButton());
  }
  // Checked straight after the tap: unlike removing a device, revoking a session asks nothing
  // first.
  EXPECT_EQ(dialog(), nullptr);
  eventually([&] { return screen->cards().size() == 1; }, "one session left");
  EXPECT_EQ(screen->countLine(), "1 active session");
  // With only the current session left there is no other to end, so the button goes.
  EXPECT_FALSE(screen->signOutAllButton()->isVisibleTo(screen));
  EXPECT_EQ(cardsOf(screen)[0]->badge(), "Current");
  const Json listed = call("GET", "/sessions").body["data"];
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(listed[0]["isCurrent"].get<bool>());
}

// One filling of the form and the errors it must give. An empty error means that the field shows
// none; the current password is valid in each case, so it has no column of its own.
struct PasswordCase {
  const char* name;
  QString current;
  QString next;
  QString confirmation;
  QString newError;
  QString confirmationError;
};

TEST_F(AccountScreensTest, ThePasswordFormChecksEachFieldBeforeAnythingIsSent) {
  open("/change-password");
  auto* screen = page<ChangePasswordScreen>();
  ASSERT_NE(screen, nullptr);
  const QString password = QString::fromLatin1(TestbedBackend::kPassword);
  const PasswordCase cases[] = {
      {"equal to the current one", password, password, password, "Must differ from current password", ""},
      {"confirmation differs in case", password, "Babbage-Lovelace-1", "babbage-lovelace-1", "",
       "Passwords do not match"},
      {"against the rule", password, "short", "short",
       "Use 8+ characters with an uppercase letter, a lowercase letter, and a number", ""},
  };
  // The same form serves all cases, so each also checks that earlier errors disappear: the first
  // puts one on the new password and the second expects none there, the third expects the second's
  // confirmation error to be gone.
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.name);
    typeInto(*screen->currentField(), c.current);
    typeInto(*screen->newField(), c.next);
    typeInto(*screen->confirmField(), c.confirmation);
    tap(screen->updateButton());
    EXPECT_EQ(screen->currentField()->errorText(), "");
    EXPECT_EQ(screen->newField()->errorText(), c.newError);
    EXPECT_EQ(screen->confirmField()->errorText(), c.confirmationError);
  }
  typeInto(*screen->currentField(), "");
  tap(screen->updateButton());
  EXPECT_EQ(screen->currentField()->errorText(), "Required");
  // Lets work queued by the last tap run first; otherwise a request about to be sent would be
  // missed by the check below.
  QCoreApplication::processEvents();
  EXPECT_TRUE(backend_.requestsTo("POST", "/users/me/change-password").empty());
}

TEST_F(AccountScreensTest, AWrongCurrentPasswordShowsTheBackendsMessageAndKeepsTheForm) {
  open("/change-password");
  auto* screen = page<ChangePasswordScreen>();
  typeInto(*screen->currentField(), "Not-The-Password-1");
  typeInto(*screen->newField(), "Babbage-Lovelace-1");
  typeInto(*screen->confirmField(), "Babbage-Lovelace-1");
  // Submits with Return from the last field, so this test also covers the way without the button.
  QTest::keyClick(screen->confirmField()->lineEdit(), Qt::Key_Return);
  eventuallySnackBar("The current password is incorrect.", kErrorSnackBarColour);
  // The screen stays and the typed text is kept, so the user can correct it; the button must have
  // left its busy state to allow another try.
  EXPECT_EQ(location(), "/change-password");
  EXPECT_EQ(screen->currentField()->text(), "Not-The-Password-1");
  EXPECT_EQ(screen->newField()->text(), "Babbage-Lovelace-1");
  EXPECT_TRUE(screen->updateButton()->isEnabled());
}

TEST_F(AccountScreensTest, AChangedPasswordClosesTheScreenAndSignsIn) {
  open("/change-password");
  auto* screen = page<ChangePasswordScreen>();
  typeInto(*screen->currentField(), QString::fromLatin1(TestbedBackend::kPassword));
  typeInto(*screen->newField(), "Babbage-Lovelace-1");
  typeInto(*screen->confirmField(), "Babbage-Lovelace-1");
  tap(screen->updateButton());
  // Read right after the tap, before the test waits for anything: once the answer is handled the
  // busy state is over.
  EXPECT_TRUE(screen->updateButton()->isBusy());
  EXPECT_FALSE(screen->updateButton()->isEnabled());
  arriveAt("/settings");
  eventuallySnackBar("Password changed successfully", kConfirmationSnackBarColour);
  // Proves the change on the backend and not just on the screen: the new password signs in and the
  // old one is refused.
  const auto api = serviceLocator().get<AuthApi>();
  EXPECT_NO_THROW(toolkit::waitFor(api->login(QString::fromLatin1(TestbedBackend::kEmail), "Babbage-Lovelace-1")));
  EXPECT_THROW(toolkit::waitFor(api->login(QString::fromLatin1(TestbedBackend::kEmail),
                                           QString::fromLatin1(TestbedBackend::kPassword))),
               AppFailure);
}

// From the home screen's drawer, as a user gets there.
class ProfileEditorTest : public AccountScreensTest {
 protected:
  // Starts from "/home" because the editor opens over it and a successful save is expected to lead
  // back there.
  EditProfileScreen* openEditor() {
    storeSession();
    start();
    toolkit::waitFor(router().go("/home"));
    home_ = shown<HomeScreen>();
    openDrawerWithUser();
    tap(entry("Edit Profile"));
    eventually([this] { return shown<EditProfileScreen>() != nullptr; }, "the profile editor");
    return shown<EditProfileScreen>();
  }
  // The drawer can open before its user has loaded, so the wait is for the user's data and not
  // just for the drawer.
  void openDrawerWithUser() {
    home_->openDrawer();
    eventually([this] { return drawer() && drawer()->header()->user().has_value(); }, "the drawer's user");
  }
  AppDrawer* drawer() const { return root_->findChild<AppDrawer*>(); }
  AppDrawerItem* entry(const QString& label) const {
    // Gives null when no item has the label, which tap then reports as a failure.
    for (AppDrawerItem* item : drawer()->items()) {
      if (item->text() == label) return item;
    }
    return nullptr;
  }
  // Sends real key events, so the field reacts as it does to a user. Selecting everything first
  // lets one Backspace clear it, and the new text replaces the old instead of being added to it.
  static void retype(toolkit::ui::TextField* field, const QString& text) {
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(field->lineEdit(), text);
  }

  // Set by openEditor; openDrawerWithUser uses it unchecked, so the editor has to be opened first.
  HomeScreen* home_ = nullptr;
};

TEST_F(ProfileEditorTest, SavedNamesAreTrimmedAnEmptyUserNameIsLeftOutAndTheDrawerShowsTheNewName) {
  EditProfileScreen* editor = openEditor();
  EXPECT_FALSE(home_->isDrawerOpen());
  retype(editor->firstNameField(), "  Grace ");
  retype(editor->lastNameField(), " Hopper  ");
  // Blank but not empty: only after trimming does the name count as missing.
  retype(editor->usernameField(), "   ");
  tap(editor->saveButton());
  EXPECT_TRUE(editor->isBusy());
  eventually([this] { return shown<HomeScreen>() != nullptr; }, "back on home");
  eventuallySnackBar("Profile updated", kConfirmationSnackBarColour);
  const auto patches = backend_.requestsTo("PATCH", "/users/me");
  ASSERT_EQ(patches.size(), 1u);
  // Compares the whole body, so a user name sent as an empty string or with its spaces would fail,
  // as would untrimmed names.
  EXPECT_EQ(Json::parse(patches[0].body), (Json{{"firstName", "Grace"}, {"lastName", "Hopper"}}));
  openDrawerWithUser();
  // The header may still show the previous user when the drawer opens, so the new name is awaited.
  eventually([this] { return drawer()->header()->shownName() == "Grace Hopper"; }, "the new name");
}

TEST_F(ProfileEditorTest, AFailedSaveShowsItsMessageAndKeepsTheEditorOpen) {
  // Limited to PATCH, so reading the profile on the way to the editor is not affected.
  failWith("PATCH", "/users/me", 409, "Taken.");
  EditProfileScreen* editor = openEditor();
  retype(editor->usernameField(), "grace");
  tap(editor->saveButton());
  // The screen shows its own text here and not the backend's "Taken.", unlike the device, session
  // and password screens above.
  eventuallySnackBar("Could not update profile", kErrorSnackBarColour);
  // Comparing the pointer shows that it is the same editor, not a new one opened in its place.
  EXPECT_EQ(shown<EditProfileScreen>(), editor);
  EXPECT_FALSE(editor->isBusy());
  EXPECT_TRUE(editor->saveButton()->isEnabled());
}

// The export page as the settings row opens it.
class ExportPageTest : public AccountScreensTest {
 protected:
  // Needs a signed-in, started app; the tests do that themselves because they prepare data or
  // faults around it.
  ExportDataScreen* openExport() {
    toolkit::waitFor(router().go("/settings"));
    // The rows are searched only once loading has ended, so that the export row is there to be
    // found.
    eventually([this] { return shown<SettingsScreen>() && !shown<SettingsScreen>()->isLoading(); },
               "the settings list");
    SettingsNavTile* row = nullptr;
    for (SettingsNavTile* tile : shown<SettingsScreen>()->findChildren<SettingsNavTile*>()) {
      if (tile->title() == "Export My Data") row = tile;
    }
    EXPECT_NE(row, nullptr);
    // A row further down may be scrolled out of view; the click should land on something visible.
    shown<SettingsScreen>()->list()->ensureWidgetVisible(row);
    tap(row->target());
    eventually([this] { return shown<ExportDataScreen>() != nullptr; }, "the export page");
    return shown<ExportDataScreen>();
  }
};

TEST_F(ExportPageTest, ProtocolNamesAsWholeStringsReadNimbrelAndLongerTextsStay) {
  storeSession();
  start();
  // Three spellings as complete values, which must all be replaced; the device registered next has
  // the same word inside a longer name, which must stay.
  call("PATCH", "/users/me", Json{{"firstName", "vless"}, {"lastName", "VLESS-Reality"}, {"username", "Reality"}});
  registerOtherDevice("vless-box", "box-fingerprint");
  ExportDataScreen* screen = openExport();
  // Holds only until the export's answer is handled, so it is checked before the first wait.
  EXPECT_TRUE(screen->showsProgress());
  eventually([&] { return !screen->isLoading(); }, "the export");
  ASSERT_TRUE(screen->json().has_value());
  const QString text = screen->shownText();
  EXPECT_EQ(text, *screen->json());
  // Pins the layout as well: two spaces for each level, with the user's id as the first member.
  EXPECT_TRUE(text.contains("\n  \"user\": {\n    \"id\": "));
  for (const char* member : {"firstName", "lastName", "username"}) {
    EXPECT_TRUE(text.contains(QStringLiteral("\"%1\": \"Nimbrel\"").arg(member))) << member;
  }
  EXPECT_TRUE(text.contains("\"name\": \"vless-box\""));
  // The quotes are part of the search text, so only a complete value matches: "vless-box" passes
  // while a bare "VLESS" would fail.
  EXPECT_FALSE(text.contains("\"vless\"", Qt::CaseInsensitive));
  EXPECT_FALSE(text.contains("\"reality\"", Qt::CaseInsensitive));

  ASSERT_TRUE(screen->copyButton()->isVisibleTo(screen));
  tap(screen->copyButton());
  // The clipboard must hold exactly the text on the page, replacements and indentation included.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
  eventually(
      [this] {
        const toolkit::ui::SnackBar* bar = shownSnackBar(root_.get());
        return bar && bar->text == "Export copied to clipboard";
      },
      "the copy's snack bar");
}

TEST_F(ExportPageTest, AFailedExportOffersRetryWhichShowsProgressAgainAndThenTheData) {
  testbed::FaultRule fault;
  fault.method = "POST";
  fault.path = "/users/me/export-data";
  fault.status = 500;
  // One failure only: the first request meets the fault and the retry gets a real answer.
  fault.times = 1;
  backend_.addFault(fault);
  storeSession();
  start();
  ExportDataScreen* screen = openExport();
  eventually([&] { return screen->showsError(); }, "the failure");
  EXPECT_EQ(screen->error(), ExportDataScreen::kFailureText);
  EXPECT_FALSE(screen->copyButton()->isVisibleTo(screen));

  // Holding the retry's answer keeps the page in progress for as long as the checks below need;
  // without it they would race the backend.
  backend_.holdNextAnswer("POST", "/users/me/export-data");
  tap(screen->retryButton());
  EXPECT_TRUE(screen->showsProgress());
  EXPECT_FALSE(screen->error().has_value());
  // The request has to have reached the backend before the release, or there would be no held
  // answer to let go.
  eventually([this] { return backend_.heldAnswerCount() == 1; }, "the export is asked for");
  backend_.releaseHeldAnswers();
  eventually([&] { return !screen->isLoading(); }, "the export");
  EXPECT_FALSE(screen->showsError());
  // The account's address in the text shows that real data arrived and not just that the error
  // went away.
  EXPECT_TRUE(screen->shownText().contains(QString::fromLatin1(TestbedBackend::kEmail)));
}

}  // namespace
}  // namespace morvane
