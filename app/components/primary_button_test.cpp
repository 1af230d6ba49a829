/*
 * Tests the button through input events, steps of time and its accessible interface, and its
 * painter through the pixels of an offscreen image. The widget tests count runs of the action in
 * presses: makeButton() comes first, then show(), then tapAndType(), whose tap and two keys add 3
 * on a working button and 0 on a blocked one. The painter tests need no window and compare what
 * paintedBar() renders.
 */
#include "app/components/primary_button.h"

#include <QAccessible>
#include <QPainter>
#include <QVBoxLayout>

#include "app/components/components_test_fixture.h"
#include "app/components/primary_button_painter.h"

namespace morvane {
namespace {

class PrimaryButtonTest : public ComponentsTest {
 protected:
  // Call it once in a test, since it installs the window's layout. Without withAction the function
  // stays empty, which the button takes as having no callback.
  PrimaryButton* makeButton(bool loading, bool withAction = true) {
    auto* layout = new QVBoxLayout(&window);
    std::function<void()> action;
    if (withAction) action = [this] { ++presses; };
    auto* button = new PrimaryButton({.label = "Sign In", .onPressed = action, .loading = loading}, &window);
    layout->addWidget(button);
    layout->addStretch();
    return button;
  }

  void tapAndType(PrimaryButton* button) {
    // 27 is the middle of the default bar of 54, not of the widget, which is taller by the shadow
    // room.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, 27));
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
  }

  int presses = 0;
};

TEST_F(PrimaryButtonTest, TapsSpaceAndEnterRunTheAction) {
  PrimaryButton* button = makeButton(false);
  show();
  tapAndType(button);
  EXPECT_EQ(presses, 3);
  EXPECT_EQ(button->height(), int(54 + PrimaryButtonPainter::kShadowRoom));
}

TEST_F(PrimaryButtonTest, WhileLoadingItIgnoresTapsAndKeysAndFadesTo55Percent) {
  PrimaryButton* button = makeButton(false);
  show();
  button->setLoading(true);
  // No time has passed since setLoading(), so the fade is still at its start.
  EXPECT_DOUBLE_EQ(button->shownOpacity(), 1.0);
  advance(std::chrono::milliseconds(75));
  // 75 of 150 ms is half the fade: 1 - 0.225 = 0.775.
  EXPECT_NEAR(button->shownOpacity(), 1 - 0.45 / 2, 1e-9);
  advance(std::chrono::milliseconds(75));
  EXPECT_DOUBLE_EQ(button->shownOpacity(), PrimaryButton::kLoadingOpacity);
  tapAndType(button);
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(button->isDown());

  button->setLoading(false);
  advance(PrimaryButton::kFadeDuration);
  EXPECT_DOUBLE_EQ(button->shownOpacity(), 1.0);
  // The action wasn't set again after loading, so these three presses also show that it was kept.
  tapAndType(button);
  EXPECT_EQ(presses, 3);
}

TEST_F(PrimaryButtonTest, StartedLoadingItIsBusyForScreenReadersAndCannotBePressedThroughThem) {
  PrimaryButton* button = makeButton(true);
  show();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Sign In");
  EXPECT_TRUE(accessible->state().busy);
  // An accessible press carries no mouse position, so hitButton() can't be what turns it down.
  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(presses, 0);
  button->setLoading(false);
  // Read through the interface fetched earlier, which must follow the button's state rather than
  // keep a copy.
  EXPECT_FALSE(accessible->state().busy);
  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(presses, 1);
}

TEST_F(PrimaryButtonTest, WithoutAnActionItTakesNoFocusDoesNothingAndKeepsFullOpacity) {
  // Made in the loading state on purpose: its fade is at 1, so full opacity can come only from the
  // missing action.
  PrimaryButton* button = makeButton(true, false);
  show();
  EXPECT_FALSE(button->isEnabled());
  EXPECT_DOUBLE_EQ(button->shownOpacity(), 1.0);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, 27));
  EXPECT_EQ(presses, 0);
}

QImage paintedBar(const PrimaryButtonPainter& button) {
  // The bar's 54 plus 30 of shadow room. It starts out transparent, so the alpha read later is the
  // painter's own.
  QImage image(300, 84, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  button.paint(painter, image.size());
  return image;
}

TEST(PrimaryButtonPainterTest, LoadingShowsTheSpinnerAndNoLabel) {
  PrimaryButtonPainter idle{.label = "Create Account", .font = PrimaryButtonPainter::labelFont(1)};
  PrimaryButtonPainter loading = idle;
  loading.loading = true;
  PrimaryButtonPainter loadingUnlabelled = loading;
  loadingUnlabelled.label.clear();
  EXPECT_NE(paintedBar(idle), paintedBar(loading));
  // Both have the same spinner phase, so the label is the one difference that could show, and it
  // must not.
  EXPECT_EQ(paintedBar(loading), paintedBar(loadingUnlabelled));
}

TEST(PrimaryButtonPainterTest, GradientRunsFromCyanToDeepBlueWithTheShadowBelow) {
  const QImage image = paintedBar({});
  // Below the gloss, at the ends of the diagonal: near its end colours.
  const QColor start = image.pixelColor(4, 50);
  const QColor end = image.pixelColor(295, 50);
  EXPECT_GT(start.green(), end.green());
  EXPECT_GT(start.blue(), end.blue());
  // The gloss lightens the top.
  EXPECT_GT(image.pixelColor(150, 3).lightness(), image.pixelColor(150, 40).lightness());
  // The accent shadow under the middle, none at the sides.
  const QColor shadow = image.pixelColor(150, 64);
  // The shadow's shape ends at y 60 and its blur reaches 22 further, so y 64 lies just past the
  // edge, where it is still strong.
  EXPECT_GT(shadow.alpha(), 20);
  EXPECT_GT(shadow.blue(), shadow.red());
  // The shape starts at x 24 and the blur spans 22, so next to nothing is left at x 0.
  EXPECT_LT(image.pixelColor(0, 75).alpha(), 8);
}

}  // namespace
}  // namespace morvane
