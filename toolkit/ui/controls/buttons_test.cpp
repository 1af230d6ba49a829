/*
 * Drives the buttons with synthetic mouse and key events and checks their click signals, checked
 * state, geometry and grabbed pixels. Two parametrised suites run shared cases over tables of
 * factories, one for push buttons and one for toggles; their fixture builds the button, sizes it
 * and shows the window before the test body starts. The remaining tests build their own controls,
 * because they need setup between construction and showing, and cover the busy state, colours, the
 * row's trailing widget and the switch's sliding thumb.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "toolkit/ui/controls/check_box.h"
#include "toolkit/ui/controls/controls_test_fixture.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/list_row.h"
#include "toolkit/ui/controls/switch.h"
#include "toolkit/ui/controls/text_button.h"

namespace toolkit::ui {
namespace {

using namespace std::chrono_literals;

using Make = std::function<QAbstractButton*(QWidget* parent)>;

struct ButtonKind {
  const char* name;
  Make make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing parameter,
// where it would otherwise dump the struct's bytes.
void PrintTo(const ButtonKind& kind, std::ostream* out) { *out << kind.name; }

const ButtonKind kPushButtons[] = {
    {"filled", [](QWidget* p) { return new FilledButton(QStringLiteral("Go"), p); }},
    {"text", [](QWidget* p) { return new TextButton(QStringLiteral("Go"), p); }},
    {"icon", [](QWidget* p) { return new IconButton(glyphs::check, QStringLiteral("Go"), p); }},
    {"list row", [](QWidget* p) { return new ListRow(QStringLiteral("Go"), p); }},
};

const ButtonKind kToggles[] = {
    {"switch", [](QWidget* p) { return new Switch(p); }},
    {"check box", [](QWidget* p) { return new CheckBox(p); }},
};

class PushButtonTest : public ControlsTest, public testing::WithParamInterface<ButtonKind> {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // A child of the window, which deletes it, so the tests hold only a plain pointer.
    button = GetParam().make(&window);
    button->resize(button->sizeHint());
    show();
  }
  QAbstractButton* button = nullptr;
};

TEST_P(PushButtonTest, ClickSpaceEnterAndReturnEachActivateOnce) {
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
  button->setFocus(Qt::TabFocusReason);
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Enter, Qt::Key_Return}) {
    // Counted afresh for each key, so that one key failing does not make the next ones fail too.
    const qsizetype before = clicked.count();
    QTest::keyClick(button, key);
    EXPECT_EQ(clicked.count(), before + 1) << QTest::toString(key);
  }
}

TEST_P(PushButtonTest, DisabledIgnoresClicksAndKeysAndLeavesTheFocusChain) {
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  button->setEnabled(false);
  QTest::mouseClick(button, Qt::LeftButton);
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Enter, Qt::Key_Return}) QTest::keyClick(button, key);
  EXPECT_EQ(clicked.count(), 0);
  // The focus is asked for outright, not by tabbing: Qt refuses it to a disabled widget.
  button->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(button->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Buttons, PushButtonTest, testing::ValuesIn(kPushButtons));

// A type of its own gives a suite of its own: the toggles run only the cases written for
// ToggleTest, not the push button ones above.
class ToggleTest : public PushButtonTest {};

TEST_P(ToggleTest, TogglesByClickAndBySpace) {
  EXPECT_FALSE(button->isChecked());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(button->isChecked());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(button->isChecked());
  // Both ways of toggling start from unchecked and go there and back, so a control that could only
  // be switched on would fail.
  button->setFocus(Qt::TabFocusReason);
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_TRUE(button->isChecked());
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_FALSE(button->isChecked());
}

TEST_P(ToggleTest, DisabledDoesNotToggle) {
  button->setEnabled(false);
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_FALSE(button->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Toggles, ToggleTest, testing::ValuesIn(kToggles));

class FilledButtonTest : public ControlsTest {};

TEST_F(FilledButtonTest, BusyButtonIgnoresClicksAndKeysUntilItIsDone) {
  // On the stack although it has a parent: it is destroyed before the fixture's window and leaves
  // the window's children, so it is not deleted twice.
  FilledButton button(QStringLiteral("Send"), &window);
  button.resize(200, 52);
  show();
  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  button.setBusy(true);
  button.setFocus(Qt::TabFocusReason);
  QTest::mouseClick(&button, Qt::LeftButton);
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Enter, Qt::Key_Return}) QTest::keyClick(&button, key);
  EXPECT_EQ(clicked.count(), 0);

  // The same button must work again afterwards, which shows that the zero above came from being
  // busy and not from events that missed it.
  button.setBusy(false);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(FilledButtonTest, SpaceHeldWhenTheButtonTurnsBusyDoesNotClickOnRelease) {
  FilledButton button(QStringLiteral("Send"), &window);
  show();
  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  button.setFocus(Qt::TabFocusReason);
  // Space only presses the button down; the click would come with the release. Turning busy in
  // between must cancel it.
  QTest::keyPress(&button, Qt::Key_Space);
  button.setBusy(true);
  QTest::keyRelease(&button, Qt::Key_Space);
  EXPECT_EQ(clicked.count(), 0);
}

TEST_F(FilledButtonTest, TakesItsLookFromTheTheme) {
  FilledButton button(QStringLiteral("Go"), &window);
  show();
  const FilledButtonStyle& style = theme().filledButton;
  EXPECT_GE(button.sizeHint().height(), style.minHeight);
  // Grabbing renders the widget into an image, so the check covers what is painted and not just
  // the style's values.
  const QImage image = button.grab().toImage();
  // A pixel inside the rounded shape, away from the text.
  EXPECT_EQ(image.pixelColor(int(style.cornerRadius) + 2, image.height() / 2).rgb(),
            style.background.rgb());
}

TEST_F(FilledButtonTest, ColoursOfItsOwnReplaceTheThemes) {
  FilledButton button(QStringLiteral("Go"), &window);
  button.setColours(QColor::fromRgb(0x00FF87), Qt::black);
  show();
  const FilledButtonStyle& style = theme().filledButton;
  const QImage image = button.grab().toImage();
  // Samples the same spot as the theme test. Both sides go through rgb(), so that 8-bit channels
  // are compared and not how each colour is stored.
  EXPECT_EQ(image.pixelColor(int(style.cornerRadius) + 2, image.height() / 2).rgb(), QColor::fromRgb(0x00FF87).rgb());
}

class ListRowTest : public ControlsTest {};

TEST_F(ListRowTest, RowThatIsNotActivatableTakesNoTapsButItsTrailingSwitchDoes) {
  ListRow row(QStringLiteral("Kill switch"), &window);
  auto* toggle = new Switch;
  row.setTrailing(toggle);
  row.setActivatable(false);
  // A width of 360 puts the middle at 180, which the checks below use to tell one end from the
  // other.
  row.resize(360, row.sizeHint().height());
  show();
  QSignalSpy clicked(&row, &QAbstractButton::clicked);
  // 20 pixels from the left edge is far from the switch at the other end, so the click lands on
  // the row itself.
  QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(20, row.height() / 2));
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_EQ(row.focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_TRUE(toggle->isChecked());
  // The trailing widget sits at the end edge, mirrored right to left.
  EXPECT_GT(toggle->geometry().left(), row.width() / 2);
  window.setLayoutDirection(Qt::RightToLeft);
  // Lets layout work posted by the change of direction run before the geometry is read.
  QCoreApplication::processEvents();
  EXPECT_LT(toggle->geometry().right(), row.width() / 2);
}

class SwitchTest : public ControlsTest {
 protected:
  // The thumb's colour where the checked thumb stands.
  QColor atCheckedThumb(Switch& toggle) {
    const QImage image = toggle.grab().toImage();
    const bool mirrored = toggle.layoutDirection() == Qt::RightToLeft;
    // The spot is 20 pixels in from the end edge: in a switch 52 wide, x is 32 left to right and
    // 20 right to left.
    const int x = mirrored ? 4 + 16 : toggle.width() - 4 - 16;
    return image.pixelColor(x, toggle.height() / 2);
  }
};

TEST_F(SwitchTest, ThumbSlidesToTheEndEdgeOverItsDuration) {
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    Switch toggle(&window);
    toggle.setLayoutDirection(direction);
    toggle.resize(toggle.sizeHint());
    // In the second round the window is already visible, and a child added to a visible parent
    // stays hidden until it is shown itself.
    toggle.show();
    show();
    const ColourScheme& colours = theme().colours;
    // Unchecked, the thumb is at the other end, so the spot shows the colour behind it.
    EXPECT_EQ(atCheckedThumb(toggle).rgb(), colours.surfaceVariant.rgb()) << direction;
    toggle.click();
    // Straight after the click the thumb must not have arrived; a switch that jumped would fail
    // here.
    EXPECT_NE(atCheckedThumb(toggle).rgb(), colours.onPrimary.rgb()) << direction;
    advance(300ms);
    EXPECT_EQ(atCheckedThumb(toggle).rgb(), colours.onPrimary.rgb()) << direction;
  }
}

TEST_F(SwitchTest, ChangedBeforeItIsShownItStandsAtOnceWhereItShould) {
  Switch toggle(&window);
  // Checked before the window is shown, and the test never calls advance(): the first grab must
  // already find the thumb at its end.
  toggle.setChecked(true);
  toggle.resize(toggle.sizeHint());
  show();
  EXPECT_EQ(atCheckedThumb(toggle).rgb(), theme().colours.onPrimary.rgb());
}

}  // namespace
}  // namespace toolkit::ui
