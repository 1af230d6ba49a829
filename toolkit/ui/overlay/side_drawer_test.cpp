/*
 * Drives a SideDrawer through real key presses and clicks on a test root 400 wide and 640 high,
 * with animation time moved on by advance(). The checks cover the panel's geometry at both ends of
 * the slide, where the focus goes, the accessible role and name, and how often the content is
 * built.
 */
#include "toolkit/ui/overlay/side_drawer.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/overlay/bottom_sheet.h"
#include "toolkit/ui/overlay/tests/overlay_test_root.h"

namespace toolkit::ui {
namespace {

class SideDrawerTest : public OverlayTestRoot {
 protected:
  void SetUp() override {
    OverlayTestRoot::SetUp();
    menu = new QPushButton("Menu", &root);
    menu->setGeometry(8, 8, 48, 48);
    menu->show();
    QObject::connect(menu, &QPushButton::clicked, [this] { drawer.open(); });
    menu->setFocus();
  }

  // Null when no modal is open or the drawer is already closing, so panel() may only be called
  // while the drawer is open.
  DrawerLayer* layer() { return qobject_cast<DrawerLayer*>(ModalLayer::topmost(&root)); }
  QRect panel() { return layer()->surface()->geometry(); }

  QPushButton* menu = nullptr;
  int builds = 0;
  // Declared after builds, which its builder counts up, and with no options, so the default width
  // of 304 applies.
  SideDrawer drawer{&root, [this] {
                      ++builds;
                      auto content = std::make_unique<QWidget>();
                      auto* column = new QVBoxLayout(content.get());
                      for (const char* label : {"Devices", "Settings"}) {
                        auto* entry = new QPushButton(label);
                        entry->setObjectName(label);
                        column->addWidget(entry);
                      }
                      column->addStretch();
                      return content;
                    }};
};

TEST_F(SideDrawerTest, OpensFromTheKeyboardAndEscapeClosesIt) {
  // The menu button has the focus from SetUp(), so Space clicks it and opens the drawer.
  press(Qt::Key_Space);
  ASSERT_TRUE(drawer.isOpen());
  // No animation time has passed yet: the panel lies fully outside the left edge, yet the focus is
  // already on its first button.
  EXPECT_EQ(panel(), QRect(-304, 0, 304, 640));
  EXPECT_EQ(QApplication::focusWidget(), layer()->findChild<QPushButton*>("Devices"));
  advance(DrawerLayer::kDuration);
  EXPECT_EQ(panel(), QRect(0, 0, 304, 640));

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(layer());
  EXPECT_EQ(accessible->role(), QAccessible::Dialog);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Navigation menu");

  press(Qt::Key_Escape);
  EXPECT_FALSE(drawer.isOpen());
  EXPECT_EQ(QApplication::focusWidget(), menu);
  // layer() skips closing modals and would return null here, so the leaving layer is looked up as
  // a child of the root.
  QPointer<DrawerLayer> leaving = qobject_cast<DrawerLayer*>(root.findChild<ModalLayer*>());
  advance(DrawerLayer::kDuration / 2);
  ASSERT_TRUE(leaving);
  // Halfway through the exit the panel must be strictly between its two end positions, which shows
  // that closing is animated.
  EXPECT_LT(leaving->surface()->x(), 0);
  EXPECT_GT(leaving->surface()->x(), -304);
  advance(DrawerLayer::kDuration / 2);
  settle();
  // The QPointer turns null once the layer has deleted itself after the exit.
  EXPECT_FALSE(leaving);
}

TEST_F(SideDrawerTest, ATapOnTheScrimClosesItAndEachOpeningBuildsItAfresh) {
  click(menu);
  advance(DrawerLayer::kDuration);
  // The menu button lies under the open panel: the tap reaches neither it nor the scrim.
  click(menu);
  EXPECT_EQ(builds, 1);
  // The panel covers x 0 to 303, so x = 360 hits the scrim.
  clickAt(QPoint(360, 300));
  EXPECT_FALSE(drawer.isOpen());
  advance(DrawerLayer::kDuration);
  settle();

  click(menu);
  EXPECT_TRUE(drawer.isOpen());
  EXPECT_EQ(builds, 2);
}

TEST_F(SideDrawerTest, ComesFromTheRightInARightToLeftLayoutAndTakesTheWidthItIsGiven) {
  root.setLayoutDirection(Qt::RightToLeft);
  DrawerOptions options;
  // For the root's 400 this gives min(320, 344) = 320; after the resize to 300 below it gives
  // min(320, 258) = 258.
  options.width = [](int rootWidth) { return std::min(320, rootWidth * 86 / 100); };
  SideDrawer wide(&root, [] { return std::make_unique<QWidget>(); }, options);
  wide.open();
  EXPECT_EQ(panel(), QRect(400, 0, 320, 640));
  advance(DrawerLayer::kDuration);
  EXPECT_EQ(panel(), QRect(80, 0, 320, 640));

  // The root's size and direction are followed while it is open.
  root.resize(300, 500);
  // Right to left the panel ends at the right edge, so x = 300 - 258 = 42. Neither this check nor
  // the next advances time: an open drawer is placed again at once.
  EXPECT_EQ(panel(), QRect(42, 0, 258, 500));
  root.setLayoutDirection(Qt::LeftToRight);
  EXPECT_EQ(panel(), QRect(0, 0, 258, 500));
  wide.close();
}

TEST_F(SideDrawerTest, ASheetOpenedFromTheDrawerClosesFirstAndGivesTheFocusBackToIt) {
  press(Qt::Key_Space);
  advance(DrawerLayer::kDuration);
  QWidget* settings = layer()->findChild<QPushButton*>("Settings");
  settings->setFocus();
  QWidget* english = nullptr;
  auto choice = showBottomSheet<QString>(settings, [&](ModalCloser<QString>) {
    auto row = std::make_unique<QPushButton>("English");
    row->setFixedHeight(50);
    // The row is handed over to the sheet, so a plain pointer is kept for the focus check.
    english = row.get();
    return row;
  });
  EXPECT_EQ(QApplication::focusWidget(), english);
  press(Qt::Key_Escape);
  // The outcome ends from the event loop, so the result has to be waited for; dismissing with
  // Escape yields no value.
  EXPECT_EQ(toolkit::waitFor(std::move(choice)), std::nullopt);
  // The first Escape reached only the sheet. The focus returns in the reverse order of opening:
  // first to the drawer's entry, then to the menu button.
  EXPECT_TRUE(drawer.isOpen());
  EXPECT_EQ(QApplication::focusWidget(), settings);

  press(Qt::Key_Escape);
  EXPECT_FALSE(drawer.isOpen());
  EXPECT_EQ(QApplication::focusWidget(), menu);
}

}  // namespace
}  // namespace toolkit::ui
