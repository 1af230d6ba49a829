/*
 * Sends key and mouse events to two focusable wrappers, a card and a tap target, and checks which
 * events run the callback, which move the focus and which are passed on. The cards sit in a grid
 * inside a KeySink, so a key that a card leaves unhandled goes up to the sink and is recorded; an
 * empty list means that the cards took the keys. Each test adds its widgets, calls show() and then
 * sets the focus, since a hidden widget can't hold it yet. Tap targets go straight into the
 * window, with no sink around them.
 */
#include <QAccessible>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/components/components_test_fixture.h"
#include "app/components/focusable_card.h"
#include "app/components/focusable_tap_target.h"

namespace morvane {
namespace {

// Keeps the key presses that reach it unhandled from its children.
class KeySink final : public QWidget {
 public:
  using QWidget::QWidget;
  // Key codes in order of arrival, so a test sees an unexpected key as well as a missing one.
  QList<int> keys;

 protected:
  // The base class isn't called and the event stays accepted, so a recorded key goes no further up
  // to the window.
  void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

class FocusableCardTest : public ComponentsTest {
 protected:
  FocusableCardTest() {
    sink = new KeySink(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(sink);
    // Installed on the sink, so addWidget() makes each card the sink's child. Unhandled keys go
    // from child to parent, which is what brings them to the sink.
    grid = new QGridLayout(sink);
  }

  FocusableCard* addCard(const QString& text, int row, int column, std::function<void()> onSelect) {
    auto* card = new FocusableCard(new QLabel(text), std::move(onSelect));
    grid->addWidget(card, row, column);
    return card;
  }

  // QTest::keyClick() sends a press and a release without the repeat flag, so a held key is built
  // by hand: the last argument marks the press as a repeat. It goes to the given widget even if
  // another one has the focus.
  static void pressRepeated(QWidget* widget, int key) {
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(widget, &repeat);
  }

  KeySink* sink;
  QGridLayout* grid;
};

// A card without a callback must still take the activation keys. The letter sent afterwards shows
// that the sink is within reach, so the empty list before it means something.
TEST_F(FocusableCardTest, EnterWithoutOnSelectIsStillHandled) {
  FocusableCard* card = addCard("Paris", 0, 0, nullptr);
  show();
  card->setFocus(Qt::TabFocusReason);
  QTest::keyClick(card, Qt::Key_Return);
  QTest::keyClick(card, Qt::Key_Enter);
  QTest::keyClick(card, Qt::Key_Select);
  EXPECT_TRUE(sink->keys.isEmpty());
  // Other keys pass on.
  QTest::keyClick(card, Qt::Key_A);
  EXPECT_EQ(sink->keys, QList<int>{Qt::Key_A});
}

// keyClick() sends a press and a release, so two keys and a count of 2 show that each pair counts
// once.
TEST_F(FocusableCardTest, EnterAndSelectRunOnSelectOnceEach) {
  int selected = 0;
  FocusableCard* card = addCard("Paris", 0, 0, [&] { ++selected; });
  show();
  card->setFocus(Qt::TabFocusReason);
  QTest::keyClick(card, Qt::Key_Return);
  QTest::keyClick(card, Qt::Key_Select);
  EXPECT_EQ(selected, 2);
  EXPECT_TRUE(sink->keys.isEmpty());
}

TEST_F(FocusableCardTest, AHeldEnterTakesTheFocusBackAndPassesOn) {
  int selected = 0;
  FocusableCard* card = addCard("Paris", 0, 0, [&] { ++selected; });
  FocusableCard* other = addCard("Oslo", 0, 1, nullptr);
  show();
  other->setFocus(Qt::TabFocusReason);
  // Sent to the first card while the second has the focus, as when a key is still held after the
  // focus has moved.
  pressRepeated(card, Qt::Key_Return);
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(card->hasFocus());
  EXPECT_EQ(sink->keys, QList<int>{Qt::Key_Return});
}

// Walks the 2 by 2 grid: Right to Oslo, repeated Down to Bern, Left to Rome, Left again with no
// neighbour, Up to Paris. Each key goes to the current focus widget, so one wrong step also upsets
// those after it.
TEST_F(FocusableCardTest, ArrowsAndTheirRepeatsMoveTheFocusAcrossTheGrid) {
  FocusableCard* topLeft = addCard("Paris", 0, 0, nullptr);
  FocusableCard* topRight = addCard("Oslo", 0, 1, nullptr);
  FocusableCard* bottomLeft = addCard("Rome", 1, 0, nullptr);
  FocusableCard* bottomRight = addCard("Bern", 1, 1, nullptr);
  show();
  topLeft->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_TRUE(topRight->hasFocus());
  pressRepeated(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(bottomRight->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_TRUE(bottomLeft->hasFocus());
  // Nothing further left: the key is used up and the focus stays.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_TRUE(bottomLeft->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_TRUE(topLeft->hasFocus());
  EXPECT_TRUE(sink->keys.isEmpty());
}

TEST_F(FocusableCardTest, FocusShowsTheHighlightAndAutofocusTakesItAtOnce) {
  FocusableCard* plain = addCard("Paris", 0, 0, nullptr);
  auto* first = new FocusableCard(new QLabel("Oslo"), nullptr, true);
  grid->addWidget(first, 0, 1);
  show();
  EXPECT_TRUE(first->hasFocus());
  EXPECT_TRUE(first->isFocused());
  EXPECT_FALSE(plain->isFocused());
  // A card shows its highlight for a mouse focus too, unlike the tap target below.
  plain->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(plain->isFocused());
  EXPECT_FALSE(first->isFocused());
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(plain);
  // Asserted rather than expected, as the next lines dereference the pointer.
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Paris");
}

class FocusableTapTargetTest : public ComponentsTest {
 protected:
  FocusableTapTarget* addTarget(const QString& text, std::function<void()> onTap) {
    // Made on the first call and shared by later ones: Qt refuses a second layout on the same
    // widget.
    if (!window.layout()) new QVBoxLayout(&window);
    auto* target = new FocusableTapTarget(new QLabel(text), std::move(onTap));
    window.layout()->addWidget(target);
    return target;
  }
};

TEST_F(FocusableTapTargetTest, TapsAndActivationKeysRunOnTap) {
  int taps = 0;
  FocusableTapTarget* target = addTarget("Forgot Password?", [&] { ++taps; });
  show();
  // On the child: its taps are the target's.
  QTest::mouseClick(target, Qt::LeftButton, {}, target->child()->geometry().center());
  EXPECT_EQ(taps, 1);
  target->setFocus(Qt::TabFocusReason);
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Select}) QTest::keyClick(target, key);
  // One tap and four keys make 5; a key that counted on both press and release would overshoot.
  EXPECT_EQ(taps, 5);
  EXPECT_EQ(target->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(FocusableTapTargetTest, TheHighlightShowsForKeyboardFocusOnly) {
  FocusableTapTarget* first = addTarget("Terms", [] {});
  FocusableTapTarget* second = addTarget("Privacy", [] {});
  show();
  first->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(first->isFocused());
  // Tab moves on to the target added next and brings Qt::TabFocusReason with it, which turns the
  // highlight on.
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_TRUE(second->hasFocus());
  EXPECT_TRUE(second->isFocused());
  EXPECT_FALSE(first->isFocused());
}

// A null callback disables the target, and Qt gives no focus to a disabled widget. Assistive tools
// still find it as a named button, marked disabled.
TEST_F(FocusableTapTargetTest, WithoutOnTapItIsDisabledAndTakesNoFocus) {
  FocusableTapTarget* target = addTarget("Help", nullptr);
  show();
  EXPECT_FALSE(target->isEnabled());
  target->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(target->hasFocus());
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Help");
  EXPECT_TRUE(accessible->state().disabled);
}

}  // namespace
}  // namespace morvane
