/*
 * Checks the bottom sheet's geometry over time, its results and its height limit, using a list of
 * four rows of 50, 200 in all. Each test opens the sheet, moves the animation on by hand with
 * advance() and ends the modal before it returns. The results come from the task that openSheet()
 * gives, which ends when closing starts and not when the sheet has slid away.
 */
#include "toolkit/ui/overlay/bottom_sheet.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <optional>

#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/overlay/tests/overlay_test_root.h"

namespace toolkit::ui {
namespace {

class BottomSheetTest : public OverlayTestRoot {
 protected:
  // A language list's shape: one row per choice, 50 high.
  QCoro::Task<std::optional<QString>> openSheet(BottomSheetOptions options = {}) {
    return showBottomSheet<QString>(
        &root,
        [](ModalCloser<QString> closer) {
          auto content = std::make_unique<QWidget>();
          auto* column = new QVBoxLayout(content.get());
          column->setContentsMargins(0, 0, 0, 0);
          column->setSpacing(0);
          for (const QString code : {"en", "es", "fr", "de"}) {
            auto* row = new QPushButton(code);
            row->setObjectName(code);
            row->setFixedHeight(50);
            column->addWidget(row);
            // `closer` and `code` are captured by value, as both are gone from this scope when a
            // row is clicked.
            QObject::connect(row, &QPushButton::clicked, [closer, code] { closer.close(code); });
          }
          return content;
        },
        options);
  }

  ModalLayer* layer() { return ModalLayer::topmost(&root); }
};

TEST_F(BottomSheetTest, SlidesUpFromTheBottomEdge) {
  auto choice = openSheet();
  const QWidget* sheet = layer()->surface();
  // At t = 0 the sheet already has its full size but starts at the root's lower edge, 640.
  EXPECT_EQ(sheet->geometry(), QRect(0, 640, 400, 200));
  advance(BottomSheetLayer::kDuration / 2);
  // Half the time is not half the way: the progress is eased, and the rounding here matches that
  // of surfaceGeometry().
  const int halfway = int(std::lround(200 * curves::fastOutSlowIn.transform(0.5)));
  EXPECT_EQ(sheet->geometry(), QRect(0, 640 - halfway, 400, 200));
  advance(BottomSheetLayer::kDuration / 2);
  EXPECT_EQ(sheet->geometry(), QRect(0, 440, 400, 200));

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(layer());
  EXPECT_EQ(accessible->role(), QAccessible::Dialog);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Bottom sheet");

  press(Qt::Key_Escape);
  // The result is there before the slide down, which the next advance() plays.
  EXPECT_EQ(toolkit::waitFor(std::move(choice)), std::nullopt);
  advance(BottomSheetLayer::kDuration);
  // The closed layer is deleted through deleteLater(), so `sheet` can still be read here.
  EXPECT_EQ(sheet->geometry().top(), 640);
}

TEST_F(BottomSheetTest, ATappedRowGivesItsChoiceAndTheScrimDismisses) {
  auto choice = openSheet();
  advance(BottomSheetLayer::kDuration);
  click(layer()->findChild<QPushButton*>("fr"));
  EXPECT_EQ(toolkit::waitFor(std::move(choice)), std::optional<QString>("fr"));

  choice = openSheet();
  advance(BottomSheetLayer::kDuration);
  // The sheet's top is at 440, so a point at 100 lies on the scrim.
  clickAt(QPoint(200, 100));
  EXPECT_EQ(toolkit::waitFor(std::move(choice)), std::nullopt);
}

TEST_F(BottomSheetTest, AShortSheetTakesAtMostNineSixteenthsOfTheHeight) {
  root.resize(400, 320);
  auto shortSheet = openSheet();
  // 320 * 9 / 16 = 180, less than the 200 the rows want. The height is final from the first frame,
  // so no time has to pass.
  EXPECT_EQ(layer()->surface()->height(), 180);
  layer()->close();
  toolkit::waitFor(std::move(shortSheet));

  BottomSheetOptions options;
  options.scrollControlled = true;
  auto tallSheet = openSheet(options);
  // With the whole 320 allowed, the rows get the 200 they ask for.
  EXPECT_EQ(layer()->surface()->height(), 200);
  layer()->close();
  toolkit::waitFor(std::move(tallSheet));
}

}  // namespace
}  // namespace toolkit::ui
