/*
 * Looks at the controls through Qt's accessibility interfaces, as a screen reader does, and checks
 * their roles, names, states and actions. The fixture supplies the parent window and show(). The
 * first two tests run the same checks over a table of button kinds, and the others take one
 * control or a small group at a time. Many tests fetch an interface once and read it again after
 * changing the control, so they also check that it reports the current state and not a copy from
 * when it was fetched.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "toolkit/testing/accessible_tree.h"
#include "toolkit/ui/controls/accessible_controls.h"
#include "toolkit/ui/controls/check_box.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/controls_test_fixture.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/linear_progress.h"
#include "toolkit/ui/controls/list_row.h"
#include "toolkit/ui/controls/switch.h"
#include "toolkit/ui/controls/tab_bar.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/controls/text_field.h"

namespace toolkit::ui {
namespace {

// Qt keeps the interface in its own cache and owns it, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

class AccessibilityTest : public ControlsTest {};

// A switch that only asks for the other value on a click, as a setting's
// switch does: it moves once the setting has changed.
class AskingSwitch final : public Switch {
 public:
  using Switch::Switch;
  int asked = 0;

 protected:
  // QAbstractButton calls this on a click to move to the next state. Without a call to the base
  // class the switch stays as it is, and the count is the one trace of the click.
  void nextCheckState() override { ++asked; }
};

// Lets one test body run over different button classes. The parent owns what make() returns, but
// the tests delete it themselves at the end of each round.
struct ControlKind {
  const char* name;
  std::function<ButtonBase*(QWidget* parent)> make;
};

const ControlKind kControlKinds[] = {
    {"switch", [](QWidget* parent) { return new Switch(parent); }},
    {"switch with its own click path", [](QWidget* parent) { return new AskingSwitch(parent); }},
    {"check box", [](QWidget* parent) { return new CheckBox(parent); }},
    {"filled button", [](QWidget* parent) { return new FilledButton(QStringLiteral("Send"), parent); }},
    {"text button", [](QWidget* parent) { return new TextButton(QStringLiteral("Clear all"), parent); }},
    {"icon button", [](QWidget* parent) { return new IconButton(glyphs::check, QStringLiteral("Done"), parent); }},
    {"list row", [](QWidget* parent) { return new ListRow(QStringLiteral("Devices"), parent); }},
};

// What a click leaves behind, to compare a click with an accessible action.
struct ClickOutcome {
  int clicks = 0;
  bool checked = false;
  int asked = 0;
  bool operator==(const ClickOutcome&) const = default;
};

// Lets a failed comparison print the three values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ClickOutcome& outcome) {
  return out << "clicks " << outcome.clicks << ", checked " << outcome.checked << ", asked " << outcome.asked;
}

// For kinds other than AskingSwitch the cast gives null and asked stays 0, so the outcomes of all
// kinds can be compared the same way.
ClickOutcome outcomeOf(ButtonBase* control, const QSignalSpy& clicks) {
  const auto* asking = dynamic_cast<AskingSwitch*>(control);
  return {int(clicks.count()), control->isChecked(), asking ? asking->asked : 0};
}

TEST_F(AccessibilityTest, EveryControlsAccessibleActionDoesWhatAClickDoes) {
  for (const ControlKind& kind : kControlKinds) {
    SCOPED_TRACE(kind.name);
    // Two fresh controls of one kind, the first for the mouse and the second for the accessible
    // action. They start out equal, so a difference afterwards comes from the way they were
    // triggered.
    ButtonBase* clicked = kind.make(&window);
    ButtonBase* acted = kind.make(&window);
    clicked->setGeometry(0, 0, 120, 48);
    // Placed 60 px down, clear of the 48 px high first control, so the mouse click cannot land on
    // this one.
    acted->setGeometry(0, 60, 120, 48);
    // A fatal assertion inside show() leaves just that function. The wrapper ends the test as
    // well, before it clicks on a window that is not there.
    ASSERT_NO_FATAL_FAILURE(show());
    QSignalSpy clickedClicks(clicked, &QAbstractButton::clicked);
    QSignalSpy actedClicks(acted, &QAbstractButton::clicked);

    QTest::mouseClick(clicked, Qt::LeftButton);
    QAccessibleActionInterface* actions = accessible(acted)->actionInterface();
    ASSERT_NE(actions, nullptr);
    // value(0) gives an empty string when no action is offered, so the test fails on the next
    // check and does not read past the list.
    const QString action = actions->actionNames().value(0);
    EXPECT_EQ(action, acted->isCheckable() ? QAccessibleActionInterface::toggleAction()
                                           : QAccessibleActionInterface::pressAction());
    actions->doAction(action);

    // At once, as a click: nothing waits for a timer.
    EXPECT_EQ(outcomeOf(acted, actedClicks), outcomeOf(clicked, clickedClicks));
    // The comparison above would also hold if neither control had reacted, so the click is counted
    // by itself.
    EXPECT_EQ(actedClicks.count(), 1);
    // The window lives on through the loop, and the next pair is put in the same place.
    delete clicked;
    delete acted;
  }
}

TEST_F(AccessibilityTest, ADisabledControlOffersNoActionAndIgnoresOne) {
  for (const ControlKind& kind : kControlKinds) {
    SCOPED_TRACE(kind.name);
    ButtonBase* control = kind.make(&window);
    control->setEnabled(false);
    ASSERT_NO_FATAL_FAILURE(show());
    QSignalSpy clicks(control, &QAbstractButton::clicked);
    QAccessibleActionInterface* actions = accessible(control)->actionInterface();
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // Asked for although neither is listed: doAction() takes a name from the caller, so leaving
    // the action out of the list does not by itself keep it from being carried out.
    actions->doAction(QAccessibleActionInterface::pressAction());
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(control->isChecked());
    delete control;
  }
}

TEST_F(AccessibilityTest, ADecorativeGlyphIsHiddenFromAssistiveToolsAndReadsNothing) {
  auto* glyph = new QLabel(glyphs::check.text(), &window);
  glyph->setFont(glyphFont(24));
  auto* named = new QLabel(QStringLiteral("Done"), &window);
  markDecorative(glyph);
  show();
  QAccessibleInterface* hidden = accessible(glyph);
  // Marked invisible for assistive tools only: the label has not been hidden as a widget.
  EXPECT_TRUE(hidden->state().invisible);
  EXPECT_FALSE(hidden->state().focusable);
  EXPECT_TRUE(hidden->text(QAccessible::Name).isEmpty());
  EXPECT_EQ(privateUseTextsIn(&window), QStringList{});
  EXPECT_EQ(unnamedLeavesIn(&window), QStringList{});
  // Still in the tree, as a child of its parent: the tree stays whole.
  EXPECT_GE(accessible(&window)->indexOfChild(hidden), 0);
  // The counterpart: marking one label must leave its sibling alone.
  EXPECT_FALSE(accessible(named)->state().invisible);
}

TEST_F(AccessibilityTest, ThePasswordTogglesAccessibleActionShowsTheTextAsAClickDoes) {
  auto* field = new TextField(&window);
  field->setLabel(QStringLiteral("Password"));
  field->setObscure(true);
  field->setGeometry(0, 0, 320, 72);
  show();
  ASSERT_TRUE(field->isObscured());
  // Fetched while the text is obscured and used again after the change, so the new name has to
  // come through the same interface.
  QAccessibleInterface* toggle = accessible(field->obscureToggle());
  EXPECT_EQ(toggle->text(QAccessible::Name), QStringLiteral("Show password"));
  toggle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(field->isObscured());
  // Checks the line edit itself too, since isObscured() alone would not show that the characters
  // can be read.
  EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(toggle->text(QAccessible::Name), QStringLiteral("Hide password"));
}

TEST_F(AccessibilityTest, SwitchAndCheckBoxAreCheckBoxesWithTheirCheckedState) {
  auto* toggle = new Switch(&window);
  toggle->setAccessibleName(QStringLiteral("Kill switch"));
  auto* box = new CheckBox(&window);
  box->setAccessibleName(QStringLiteral("I agree"));
  show();
  // The element type is spelled out because the two pointers have different types and the list
  // could not be deduced from them.
  for (QAbstractButton* control : std::initializer_list<QAbstractButton*>{toggle, box}) {
    QAccessibleInterface* iface = accessible(control);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    EXPECT_EQ(iface->text(QAccessible::Name), control->accessibleName());
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_FALSE(iface->state().checked);
    EXPECT_TRUE(iface->state().focusable);
    // A real click changes the state, and the interface fetched before it has to report the new
    // one.
    QTest::mouseClick(control, Qt::LeftButton);
    EXPECT_TRUE(iface->state().checked);
  }
}

TEST_F(AccessibilityTest, ButtonsAreNamedByTheirTextOrTheirGivenName) {
  auto* filled = new FilledButton(QStringLiteral("Sign In"), &window);
  auto* text = new TextButton(QStringLiteral("Forgot password?"), &window);
  // This button draws a glyph, which gives no readable name, so the name has to come from the text
  // passed next to it.
  auto* icon = new IconButton(glyphs::check, QStringLiteral("Settings"), &window);
  show();
  EXPECT_EQ(accessible(filled)->role(), QAccessible::Button);
  EXPECT_EQ(accessible(filled)->text(QAccessible::Name), QStringLiteral("Sign In"));
  EXPECT_EQ(accessible(text)->role(), QAccessible::Button);
  EXPECT_EQ(accessible(text)->text(QAccessible::Name), QStringLiteral("Forgot password?"));
  EXPECT_EQ(accessible(icon)->role(), QAccessible::Button);
  EXPECT_EQ(accessible(icon)->text(QAccessible::Name), QStringLiteral("Settings"));
}

TEST_F(AccessibilityTest, FilledButtonReportsBusyAndDisabledAndPressesOnlyWhenIdle) {
  auto* button = new FilledButton(QStringLiteral("Send"), &window);
  show();
  int clicks = 0;
  QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
  QAccessibleInterface* iface = accessible(button);
  EXPECT_FALSE(iface->state().busy);
  // A busy button is not disabled here, yet the press must do nothing. The same action goes
  // through once busy is off, which shows that busy was what held it back.
  button->setBusy(true);
  EXPECT_TRUE(iface->state().busy);
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 0);
  button->setBusy(false);
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 1);
  button->setEnabled(false);
  EXPECT_TRUE(iface->state().disabled);
}

TEST_F(AccessibilityTest, ProgressIndicatorsAreProgressBarsWithAValue) {
  auto* circular = new CircularProgress(&window);
  auto* linear = new LinearProgress(&window);
  circular->setAccessibleName(QStringLiteral("Loading"));
  linear->setAccessibleName(QStringLiteral("Download"));
  show();
  for (ProgressIndicator* indicator : std::initializer_list<ProgressIndicator*>{circular, linear}) {
    QAccessibleInterface* iface = accessible(indicator);
    EXPECT_EQ(iface->role(), QAccessible::ProgressBar);
    EXPECT_EQ(iface->text(QAccessible::Name), indicator->accessibleName());
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(iface->state().busy);
    // No value has been set yet, so the length of the work is unknown. That is reported as busy
    // together with a maximum of 0.
    EXPECT_EQ(value->maximumValue().toDouble(), 0.0);

    // The indicator takes 0 to 1 but reports percent: 0.4 becomes 40 of 100 and reads as 40%.
    // Setting a value also ends the busy state.
    indicator->setValue(0.4);
    EXPECT_FALSE(iface->state().busy);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 40.0);
    EXPECT_EQ(value->maximumValue().toDouble(), 100.0);
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("40%"));
  }
}

TEST_F(AccessibilityTest, TabBarIsAPageTabListOfNamedTabsWithTheCurrentOneSelected) {
  auto* tabs = new TabBar(&window);
  tabs->setAccessibleName(QStringLiteral("Server lists"));
  tabs->setTabs({QStringLiteral("All"), QStringLiteral("Favorites"), QStringLiteral("Recent")});
  tabs->setGeometry(0, 0, 360, 48);
  show();
  QAccessibleInterface* list = accessible(tabs);
  EXPECT_EQ(list->role(), QAccessible::PageTabList);
  EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Server lists"));
  ASSERT_EQ(list->childCount(), 3);
  QAccessibleInterface* favourites = list->child(1);
  EXPECT_EQ(favourites->role(), QAccessible::PageTab);
  EXPECT_EQ(favourites->text(QAccessible::Name), QStringLiteral("Favorites"));
  EXPECT_EQ(favourites->parent(), list);
  // Parent, child and index have to agree in both directions, or a tool that walks the tree would
  // lose its place.
  EXPECT_EQ(list->indexOfChild(favourites), 1);
  EXPECT_TRUE(list->child(0)->state().selected);
  EXPECT_FALSE(favourites->state().selected);
  // Accessible rectangles are in screen coordinates while tabRect() is relative to the bar, so the
  // corner is mapped and the size is kept.
  EXPECT_EQ(favourites->rect(), QRect(tabs->mapToGlobal(tabs->tabRect(1).topLeft()),
                                      tabs->tabRect(1).size()));
  // The way back: the centre of the tab's screen rectangle must lead to the same tab.
  EXPECT_EQ(list->childAt(favourites->rect().center().x(), favourites->rect().center().y()),
            favourites);

  // The action has to switch the bar itself, and the selected state must leave the first tab as
  // well as reach the second.
  favourites->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_TRUE(favourites->state().selected);
  EXPECT_FALSE(list->child(0)->state().selected);
}

TEST_F(AccessibilityTest, ListRowIsAButtonOrAListItemNamedByItsTitle) {
  auto* row = new ListRow(QStringLiteral("Devices"), &window);
  row->setSubtitle(QStringLiteral("Two signed in"));
  show();
  QAccessibleInterface* iface = accessible(row);
  EXPECT_EQ(iface->role(), QAccessible::Button);
  EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Devices"));
  EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("Two signed in"));
  EXPECT_TRUE(iface->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::pressAction()));
  // Changes the role and the offered actions of a row whose interface is already in use, so both
  // must be worked out when asked.
  row->setActivatable(false);
  EXPECT_EQ(iface->role(), QAccessible::ListItem);
  EXPECT_FALSE(iface->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::pressAction()));
}

TEST_F(AccessibilityTest, TextFieldIsAnEntryNamedByItsLabelAndDescribedByItsError) {
  auto* field = new TextField(&window);
  field->setLabel(QStringLiteral("Email address"));
  show();
  // Asks the inner line edit, not the field around it: that is where the text is typed, so the
  // label and the error have to show up there.
  QAccessibleInterface* entry = accessible(field->lineEdit());
  EXPECT_EQ(entry->role(), QAccessible::EditableText);
  EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Email address"));
  field->setErrorText(QStringLiteral("Enter a valid email"));
  EXPECT_EQ(entry->text(QAccessible::Description), QStringLiteral("Enter a valid email"));
  // Tab reaches the field through its entry.
  field->setFocus(Qt::TabFocusReason);
  // The focus was given to the outer field, and it must have been handed on to the line edit.
  EXPECT_TRUE(entry->state().focused);
}

}  // namespace
}  // namespace toolkit::ui
