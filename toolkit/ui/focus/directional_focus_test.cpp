/*
 * Drives real windows with synthetic keys and checks which widget ends up focused. The shared
 * fixture installs the application-wide filter, shows its window and sends keys through the native
 * window, so a press takes the same route as a user's. Derived fixtures fill that window with a
 * grid, with hand-placed cards or with a form of editors. The window has to be shown and active
 * before a key is pressed, because focus is read back from QApplication::focusWidget(), which
 * follows the active window.
 */
#include "toolkit/ui/focus/directional_focus.h"

#include "toolkit/ui/focus/focus_scope.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <vector>

namespace toolkit::ui {
namespace {

// QKeySequence's default portable text is not translated, so failure messages and test names read
// "Left" or "Right" under any locale.
std::string keyName(Qt::Key key) { return QKeySequence(key).toString().toStdString(); }

class DirectionalFocusTest : public testing::Test {
 protected:
  // Runs once for each suite built on this fixture; install() hands back the existing filter, so a
  // key is not handled twice.
  static void SetUpTestSuite() { DirectionalFocus::install(*qApp); }

  void show() {
    window_.show();
    window_.activateWindow();
    // Activation is asynchronous, and until it happens setFocus() does not show up in
    // QApplication::focusWidget().
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  // Through the window, as the platform delivers keys: to the focused widget.
  void press(Qt::Key key) { QTest::keyClick(window_.windowHandle(), key); }

  // The object name doubles as the key for findChild() and for the expected names in the card and
  // form tests. The parent owns the button.
  QPushButton* button(const QString& name, QWidget* parent = nullptr) {
    auto* made = new QPushButton(name, parent ? parent : &window_);
    made->setObjectName(name);
    return made;
  }

  QWidget window_;
};

// Steps as {row, column} for a left-to-right grid; a mirrored grid negates the column part.
const std::map<Qt::Key, std::pair<int, int>> kSteps = {
    {Qt::Key_Left, {0, -1}}, {Qt::Key_Right, {0, 1}}, {Qt::Key_Up, {-1, 0}}, {Qt::Key_Down, {1, 0}}};

class GridFocus : public DirectionalFocusTest, public testing::WithParamInterface<Qt::LayoutDirection> {
 protected:
  void SetUp() override {
    window_.setLayoutDirection(GetParam());
    auto* grid = new QGridLayout(&window_);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        cells_[row][column] = button(QStringLiteral("cell %1 %2").arg(row).arg(column));
        grid->addWidget(cells_[row][column], row, column);
      }
    }
    show();
  }

  QPushButton* cells_[3][3] = {};
};

// Tries all four arrows from all nine cells. Mirrored, Left from cell (1,1) gives column 1 - (-1)
// = 2, which is the cell to its left on screen. Up from (0,0) gives row -1, outside the grid, so
// focus is expected to stay where it was.
TEST_P(GridFocus, EachArrowMovesToTheNeighbourOnScreen) {
  // Right to left mirrors the grid: column 0 is then the rightmost on screen.
  const bool mirrored = GetParam() == Qt::RightToLeft;
  // Makes sure the layout really is mirrored before the expectations rely on it.
  ASSERT_EQ(cells_[0][0]->x() > cells_[0][1]->x(), mirrored);
  for (const auto& [key, step] : kSteps) {
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        cells_[row][column]->setFocus();
        press(key);
        const int toRow = row + step.first;
        const int toColumn = column + (mirrored ? -step.second : step.second);
        const bool inside = toRow >= 0 && toRow < 3 && toColumn >= 0 && toColumn < 3;
        QWidget* expected = inside ? cells_[toRow][toColumn] : cells_[row][column];
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << "from " << row << "," << column << " key " << keyName(key);
      }
    }
  }
}

TEST_P(GridFocus, AHeldArrowKeepsMoving) {
  cells_[1][0]->setFocus();
  // Column 0 is the leftmost on screen, or the rightmost when mirrored.
  const Qt::Key onwards = GetParam() == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right;
  for (int column : {1, 2}) {
    // QTest::keyClick() sends a press and a release, so a held key is built by hand. It goes
    // straight to the focused widget, read again in each round because the previous key moved
    // focus; sendEvent() still passes through the application's filter.
    QKeyEvent repeat(QEvent::KeyPress, onwards, Qt::NoModifier, QString(), /*autorep=*/true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    EXPECT_EQ(QApplication::focusWidget(), cells_[1][column]);
  }
}

TEST_P(GridFocus, FocusMovesAsByTabSoTheHighlightShows) {
  // Starts from a mouse focus with the flag cleared, so that only the arrow's own focus change can
  // set it. Qt sets it on the window when focus arrives with a Tab reason.
  cells_[1][1]->setFocus(Qt::MouseFocusReason);
  window_.setAttribute(Qt::WA_KeyboardFocusChange, false);
  press(Qt::Key_Down);
  EXPECT_TRUE(cells_[2][1]->hasFocus());
  EXPECT_TRUE(window_.testAttribute(Qt::WA_KeyboardFocusChange));
}

TEST_P(GridFocus, WithNothingFocusedTheFirstKeyEntersFromThatSide) {
  // Qt gives focus to a first widget when a window without one is activated, so the unfocused
  // state has to be made here. The key then goes to the window itself, the one receiver
  // handleArrow() accepts when nothing has focus.
  QApplication::focusWidget()->clearFocus();
  ASSERT_EQ(QApplication::focusWidget(), nullptr);
  press(Qt::Key_Up);
  // Up starts from the whole bottom edge. The same cell is expected in both layouts, although
  // column 0 is on the right when mirrored, because ties go to tree order and not to screen
  // position.
  EXPECT_EQ(QApplication::focusWidget(), cells_[2][0]) << "the bottom row's first in reading order";
}

TEST_P(GridFocus, AtTheEdgeTheKeyIsUsedUpAndFocusStays) {
  cells_[1][1]->setFocus();
  // Whole rows are taken out, as a diagonal neighbour also counts as lying above or below.
  for (int column = 0; column < 3; ++column) {
    cells_[0][column]->hide();
    cells_[2][column]->setEnabled(false);
  }
  press(Qt::Key_Down);
  EXPECT_TRUE(cells_[1][1]->hasFocus()) << "nothing enabled lies below";
  press(Qt::Key_Up);
  EXPECT_TRUE(cells_[1][1]->hasFocus()) << "nothing shown lies above";
}

// Counts the key presses that reach a widget past the application's filters.
class KeyRecorder : public QObject {
 public:
  explicit KeyRecorder(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(event)->key());
    // Only records: the widget still gets the key and acts on it.
    return false;
  }
  std::vector<int> keys;
};

TEST_P(GridFocus, AnOptedOutWidgetAndItsChildrenKeepTheirArrows) {
  // The window is opted out rather than the cell, so the cell's answer has to come from the walk
  // up its parents, which includes the window itself.
  DirectionalFocus::setOptedOut(&window_);
  KeyRecorder recorder(cells_[1][1]);
  cells_[1][1]->setFocus();
  press(Qt::Key_Right);
  EXPECT_EQ(recorder.keys, std::vector<int>{Qt::Key_Right});

  DirectionalFocus::setOptedOut(&window_, false);
  // The button handled the first arrow itself and may have passed focus on, so the starting point
  // is set again.
  cells_[1][1]->setFocus();
  press(Qt::Key_Right);
  // Still the one key from before: the application's filter used up the second press before the
  // button's own filter could see it.
  EXPECT_EQ(recorder.keys.size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), cells_[1][GetParam() == Qt::RightToLeft ? 0 : 2]);
}

TEST_P(GridFocus, ArrowsWithModifiersPassOn) {
  KeyRecorder recorder(cells_[1][1]);
  cells_[1][1]->setFocus();
  QTest::keyClick(window_.windowHandle(), Qt::Key_Down, Qt::ShiftModifier);
  // keyClick() presses Shift as a key of its own first. Neither press is a plain arrow, so both
  // reach the button.
  EXPECT_EQ(recorder.keys, (std::vector<int>{Qt::Key_Shift, Qt::Key_Down}));
}

TEST_P(GridFocus, ArrowsStayInsideAShownFocusScopeAndReachTheGridOnceItHides) {
  // A dialog-like layer over the grid, as the overlays make them.
  auto* layer = new QWidget(&window_);
  markAsFocusScope(layer);
  // Covers the middle row only. The cells above and below stay visible and enabled, so nothing but
  // the scope keeps Up and Down from reaching them.
  layer->setGeometry(cells_[1][0]->geometry().united(cells_[1][2]->geometry()));
  auto* layout = new QHBoxLayout(layer);
  QPushButton* first = button(QStringLiteral("layer first"), layer);
  QPushButton* second = button(QStringLiteral("layer second"), layer);
  layout->addWidget(first);
  layout->addWidget(second);
  layer->show();
  layer->raise();
  const bool mirrored = GetParam() == Qt::RightToLeft;
  // The layer inherits the window's layout direction, so its row is mirrored with the grid.
  QPushButton* leftOnScreen = mirrored ? second : first;
  QPushButton* rightOnScreen = mirrored ? first : second;
  ASSERT_LT(leftOnScreen->mapTo(&window_, QPoint()).x(), rightOnScreen->mapTo(&window_, QPoint()).x());

  leftOnScreen->setFocus();
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left}) {
    press(key);
    EXPECT_EQ(QApplication::focusWidget(), leftOnScreen) << keyName(key);
  }
  press(Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), rightOnScreen);

  // A hidden scope no longer counts, though it keeps its mark, and the search covers the whole
  // window again.
  layer->hide();
  cells_[1][1]->setFocus();
  press(Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), cells_[0][1]);
}

INSTANTIATE_TEST_SUITE_P(Directions, GridFocus, testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const auto& info) {
                           // Names each run after its layout, so that a failure tells which of the
                           // two broke.
                           return std::string(info.param == Qt::LeftToRight ? "LeftToRight"
                                                                            : "RightToLeft");
                         });

// Cards of different sizes placed by hand, shaped like a remote-driven home
// page: a tall card on the left, a gear at the top right, two columns of tiles.
struct Move {
  // Both names are object names given to place(). When `from` and `to` are equal, the key must
  // find nothing and leave focus alone.
  const char* from;
  Qt::Key key;
  const char* to;
};

class IrregularFocus : public DirectionalFocusTest, public testing::WithParamInterface<Move> {
 protected:
  // No layout is used, so the rectangles below are the exact geometry the distances are measured
  // on.
  void SetUp() override {
    window_.resize(960, 540);
    place("gear", {760, 10, 56, 56});
    place("power", {50, 100, 400, 400});
    // A label takes no keyboard focus. It sits between "locations" and "gear", and Up has to pass
    // over it.
    auto* stats = new QLabel("stats", &window_);
    stats->setGeometry(520, 100, 400, 100);
    place("locations", {520, 240, 190, 68});
    place("devices", {730, 240, 190, 68});
    place("settings", {520, 324, 190, 68});
    show();
  }

  void place(const QString& name, const QRect& geometry) { button(name)->setGeometry(geometry); }
};

TEST_P(IrregularFocus, MovesToTheNearestInThatDirection) {
  const Move& move = GetParam();
  window_.findChild<QWidget*>(move.from)->setFocus();
  press(move.key);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), move.to);
}

// Several moves have no target straight ahead. "settings" covers y 324 to 392 and "devices" 240 to
// 308, yet Right goes there: it starts 20 pixels past the right side of "settings", while "gear"
// is farther both across and up. From "gear", Down prefers "devices" to "locations": both start at
// y 240, but only "devices" (x 730 to 920) lies under the gear (760 to 816).
INSTANTIATE_TEST_SUITE_P(Moves, IrregularFocus,
                         testing::Values(Move{"power", Qt::Key_Right, "locations"},
                                         Move{"power", Qt::Key_Up, "gear"},
                                         Move{"devices", Qt::Key_Left, "locations"},
                                         Move{"locations", Qt::Key_Left, "power"},
                                         Move{"settings", Qt::Key_Left, "power"},
                                         Move{"settings", Qt::Key_Up, "locations"},
                                         Move{"settings", Qt::Key_Right, "devices"},
                                         Move{"devices", Qt::Key_Down, "settings"},
                                         Move{"locations", Qt::Key_Up, "gear"},
                                         Move{"gear", Qt::Key_Down, "devices"},
                                         Move{"gear", Qt::Key_Left, "power"},
                                         Move{"settings", Qt::Key_Down, "settings"}),
                         [](const auto& info) {
                           // Gives names such as power_Right_locations. googletest accepts only
                           // letters, digits and underscores here and needs unique names, so
                           // object names in the table must have no spaces and no move may appear
                           // twice.
                           return std::string(info.param.from) + "_" +
                                  keyName(info.param.key) + "_" + info.param.to;
                         });

// A form: a button above, a line edit between two buttons, a multi-line
// editor with a button beside it, a button below.
class EditorFocus : public DirectionalFocusTest {
 protected:
  // Called by each test rather than from SetUp(), because the tests choose the layout direction.
  void build(Qt::LayoutDirection direction) {
    window_.setLayoutDirection(direction);
    auto* grid = new QGridLayout(&window_);
    grid->addWidget(button("above"), 0, 0, 1, 3);
    grid->addWidget(button("before"), 1, 0);
    edit_ = new QLineEdit(&window_);
    grid->addWidget(edit_, 1, 1);
    grid->addWidget(button("after"), 1, 2);
    grid->addWidget(button("beside"), 2, 0);
    notes_ = new QPlainTextEdit(&window_);
    grid->addWidget(notes_, 2, 1, 1, 2);
    grid->addWidget(button("below"), 3, 0, 1, 3);
    show();
  }

  // The two editors have no object name and are told apart by pointer; an empty result means
  // nothing has focus.
  QString focusedName() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus == edit_) return "edit";
    if (focus == notes_) return "notes";
    return focus ? focus->objectName() : QString();
  }

  QLineEdit* edit_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
};

TEST_F(EditorFocus, LineEditKeepsLeftAndRightUntilItsCursorReachesTheEdge) {
  build(Qt::LeftToRight);
  edit_->setText("abc");
  edit_->setFocus();
  // From position 1 the first Left moves the cursor to 0 and is used up by that; the second
  // changes nothing in the edit, so it moves focus.
  edit_->setCursorPosition(1);
  press(Qt::Key_Left);
  EXPECT_EQ(focusedName(), "edit");
  EXPECT_EQ(edit_->cursorPosition(), 0);
  press(Qt::Key_Left);
  EXPECT_EQ(focusedName(), "before");

  edit_->setFocus();
  // Set after focusing, since it also clears any selection, which would cost the edit one more
  // key.
  edit_->setCursorPosition(2);
  press(Qt::Key_Right);
  EXPECT_EQ(focusedName(), "edit");
  EXPECT_EQ(edit_->cursorPosition(), 3);
  press(Qt::Key_Right);
  EXPECT_EQ(focusedName(), "after");
}

TEST_F(EditorFocus, LineEditAtItsEndFirstDropsItsSelection) {
  build(Qt::LeftToRight);
  edit_->setText("abc");
  edit_->setFocus();
  // Leaves the cursor at 3, the end of the text. The first Right only removes the selection, so a
  // check of the cursor position alone would see no change and move focus too early.
  edit_->selectAll();
  press(Qt::Key_Right);
  EXPECT_EQ(focusedName(), "edit");
  EXPECT_FALSE(edit_->hasSelectedText());
  press(Qt::Key_Right);
  EXPECT_EQ(focusedName(), "after");
}

TEST_F(EditorFocus, LineEditGivesUpUpAndDown) {
  build(Qt::LeftToRight);
  edit_->setText("abc");
  edit_->setFocus();
  // Vertical arrows are not tried on a line edit first, so focus moves at once, wherever the
  // cursor stands.
  press(Qt::Key_Up);
  EXPECT_EQ(focusedName(), "above");
  edit_->setFocus();
  press(Qt::Key_Down);
  EXPECT_EQ(focusedName(), "notes");
}

TEST_F(EditorFocus, RightToLeftTextEndsOnTheRightAtItsStart) {
  build(Qt::RightToLeft);
  QWidget* before = window_.findChild<QWidget*>("before");
  QWidget* after = window_.findChild<QWidget*>("after");
  ASSERT_GT(before->x(), edit_->x()) << "the row is mirrored";
  ASSERT_LT(after->x(), edit_->x());
  edit_->setText(QStringLiteral(u"\u0633\u0644\u0627\u0645"));
  edit_->setFocus();
  // In right-to-left text position 0 is the right end. Left therefore raises the position to 1,
  // and Right at 0 has nowhere to go and leaves the edit; a rule that Left lowers the position
  // would fail here.
  edit_->setCursorPosition(0);
  press(Qt::Key_Left);
  EXPECT_EQ(focusedName(), "edit");
  EXPECT_EQ(edit_->cursorPosition(), 1);
  edit_->setCursorPosition(0);
  press(Qt::Key_Right);
  EXPECT_EQ(focusedName(), "before") << "the button on the screen's right";
}

TEST_F(EditorFocus, MultiLineEditorKeepsEveryArrowItsCursorCanFollow) {
  build(Qt::LeftToRight);
  notes_->setPlainText("one\ntwo");
  notes_->setFocus();
  // The end is in block 1, so the first Up moves the cursor to block 0 and the second, with no
  // line above, moves focus. The Down case below runs the same way from the start.
  notes_->moveCursor(QTextCursor::End);
  press(Qt::Key_Up);
  EXPECT_EQ(focusedName(), "notes");
  EXPECT_EQ(notes_->textCursor().blockNumber(), 0);
  press(Qt::Key_Up);
  EXPECT_EQ(focusedName(), "edit");

  notes_->setFocus();
  notes_->moveCursor(QTextCursor::Start);
  press(Qt::Key_Down);
  EXPECT_EQ(focusedName(), "notes");
  press(Qt::Key_Down);
  EXPECT_EQ(focusedName(), "below");

  notes_->setFocus();
  notes_->moveCursor(QTextCursor::Start);
  // At the very start the cursor cannot go left either, so horizontal arrows leave the editor too.
  press(Qt::Key_Left);
  EXPECT_EQ(focusedName(), "beside");
}

TEST_F(DirectionalFocusTest, PassesThroughAScrollAreaAndScrollsTheFocusIntoView) {
  auto* layout = new QVBoxLayout(&window_);
  layout->addWidget(button("top"));
  auto* area = new QScrollArea(&window_);
  area->setFixedHeight(120);
  // Made without a parent, because setWidget() below takes ownership of it.
  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  std::vector<QPushButton*> rows;
  for (int i = 0; i < 12; ++i) {
    rows.push_back(button(QStringLiteral("row %1").arg(i), list));
    column->addWidget(rows.back());
  }
  area->setWidget(list);
  area->setWidgetResizable(true);
  layout->addWidget(area);
  show();
  // Without this the test would prove little: the area has to qualify by its focus policy for it
  // to matter that the arrows pass through to its rows.
  ASSERT_EQ(area->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << "the area could take focus itself";

  window_.findChild<QWidget*>("top")->setFocus();
  // The area is too low to show twelve rows at once. Rows scrolled out of view are still found,
  // because isVisible() stays true for them.
  for (QPushButton* row : rows) {
    press(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), row);
    // In viewport coordinates a row that is scrolled out, even partly, reaches beyond the
    // viewport's rectangle.
    const QRect inViewport(row->mapTo(area->viewport(), QPoint(0, 0)), row->size());
    EXPECT_TRUE(area->viewport()->rect().contains(inViewport)) << row->objectName().toStdString();
  }
}

}  // namespace
}  // namespace toolkit::ui
