/*
 * Checks a dialog's results, focus, input blocking, accessibility, fade and resizing, mostly on a
 * dialog with two buttons. An opener button on the root holds the focus beforehand and counts its
 * clicks, which shows whether the focus returns and whether clicks get through the scrim. Answers
 * are awaited with waitFor(), while advance() moves the animation on by hand; the answer is ready
 * as soon as closing starts, before the fade out.
 */
#include "toolkit/ui/overlay/dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/overlay/tests/overlay_test_root.h"

namespace toolkit::ui {
namespace {

using std::chrono::milliseconds;

class DialogTest : public OverlayTestRoot {
 protected:
  void SetUp() override {
    OverlayTestRoot::SetUp();
    opener = new QPushButton("Open", &root);
    opener->setGeometry(20, 20, 120, 40);
    opener->show();
    QObject::connect(opener, &QPushButton::clicked, [this] { ++openerClicks; });
    // The layer remembers the widget focused when it opens, so the opener must have the focus
    // before any dialog does.
    opener->setFocus();
  }

  // The battery dialog's shape: two answers.
  QCoro::Task<std::optional<bool>> openDialog(DialogOptions options = {}) {
    // Replaces whatever name the caller's options carry.
    options.accessibleName = "Keep auto-connect reliable";
    return showDialog<bool>(
        opener,
        [](ModalCloser<bool> closer) {
          auto content = std::make_unique<QWidget>();
          auto* row = new QHBoxLayout(content.get());
          auto* later = new QPushButton("Not now");
          auto* allow = new QPushButton("Allow");
          later->setObjectName("later");
          allow->setObjectName("allow");
          row->addWidget(later);
          row->addWidget(allow);
          QObject::connect(later, &QPushButton::clicked, [closer] { closer.close(false); });
          QObject::connect(allow, &QPushButton::clicked, [closer] { closer.close(true); });
          return content;
        },
        options);
  }

  ModalLayer* layer() { return ModalLayer::topmost(&root); }
  QPushButton* button(const char* name) { return layer()->findChild<QPushButton*>(name); }

  QPushButton* opener = nullptr;
  int openerClicks = 0;
};

TEST_F(DialogTest, AClickedButtonGivesItsResultAndTheFocusComesBack) {
  auto answer = openDialog();
  ASSERT_NE(layer(), nullptr);
  // "later" comes first in the focus chain, so it gets the focus on opening.
  EXPECT_EQ(QApplication::focusWidget(), button("later"));
  advance(DialogLayer::kDuration);

  click(button("allow"));
  EXPECT_EQ(toolkit::waitFor(std::move(answer)), std::optional<bool>(true));
  EXPECT_EQ(QApplication::focusWidget(), opener);

  // The layer still exists while it fades out, but topmost() passes over layers that are closing.
  EXPECT_EQ(layer(), nullptr);
  advance(DialogLayer::kDuration);
  // At the end of the fade the layer only schedules its deletion, which has to take place before
  // the children are counted.
  settle();
  EXPECT_TRUE(root.findChildren<ModalLayer*>().isEmpty());
}

TEST_F(DialogTest, EscapeOrATapOnTheScrimDismissesWithoutAResult) {
  auto answer = openDialog();
  // No time has passed since opening: Escape works during the entrance too.
  press(Qt::Key_Escape);
  EXPECT_EQ(toolkit::waitFor(std::move(answer)), std::nullopt);
  EXPECT_EQ(QApplication::focusWidget(), opener);

  answer = openDialog();
  advance(DialogLayer::kDuration);
  // A tap on the dialog's own background leaves it open.
  const QRect panel = layer()->surface()->geometry();
  // 8 below the panel's top is inside its padding of 24, so the click meets the background and no
  // button.
  clickAt(panel.topLeft() + QPoint(30, 8));
  ASSERT_NE(layer(), nullptr);
  // The panel stays at least 40 from the sides and 24 from the top and bottom, so this corner is
  // scrim.
  clickAt(QPoint(5, 5));
  EXPECT_EQ(toolkit::waitFor(std::move(answer)), std::nullopt);
}

TEST_F(DialogTest, ANonDismissibleDialogIgnoresEscapeAndTheScrimButCanBeClosed) {
  DialogOptions options;
  options.dismissible = false;
  auto answer = openDialog(options);
  press(Qt::Key_Escape);
  clickAt(QPoint(5, 5));
  ASSERT_NE(layer(), nullptr);
  EXPECT_FALSE(layer()->isClosing());

  // `dismissible` is checked for Escape and scrim taps alone; close() from code works regardless
  // and leaves the result empty.
  layer()->close();
  EXPECT_EQ(toolkit::waitFor(std::move(answer)), std::nullopt);
}

TEST_F(DialogTest, TheScrimTakesClicksAndTabStaysInside) {
  DialogOptions options;
  // Otherwise the click aimed at the opener would land on the scrim and dismiss the dialog.
  options.dismissible = false;
  auto answer = openDialog(options);
  advance(DialogLayer::kDuration);
  click(opener);
  EXPECT_EQ(openerClicks, 0);
  ASSERT_NE(layer(), nullptr);

  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button("allow"));
  // From the last button Tab wraps round to the first, and Backtab from there goes back to the
  // last, so the focus does not reach the opener behind.
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button("later"));
  press(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), button("allow"));

  // The keyboard's own activation answers too.
  press(Qt::Key_Space);
  // Space presses the focused "allow" button, hence true.
  EXPECT_EQ(toolkit::waitFor(std::move(answer)), std::optional<bool>(true));
}

TEST_F(DialogTest, IsAModalDialogForAccessibilityAndFadesInOverItsDuration) {
  auto answer = openDialog();
  QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(layer());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->role(), QAccessible::Dialog);
  EXPECT_EQ(dialog->text(QAccessible::Name), "Keep auto-connect reliable");
  EXPECT_TRUE(dialog->state().modal);

  auto opacity = [&] {
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(layer()->surface()->graphicsEffect());
    // No effect means fully opaque, since the dialog drops it once the entrance is complete.
    return fade ? fade->opacity() : 1.0;
  };
  // open() places the surface at t = 0 before the animation starts, so there is no opaque flash at
  // first.
  EXPECT_EQ(opacity(), 0.0);
  advance(DialogLayer::kDuration / 2);
  EXPECT_NEAR(opacity(), curves::fastOutSlowIn.transform(0.5), 1e-3);
  advance(DialogLayer::kDuration / 2);
  EXPECT_EQ(layer()->surface()->graphicsEffect(), nullptr);

  layer()->close();
  toolkit::waitFor(std::move(answer));
}

TEST_F(DialogTest, ADialogFollowsItsContentWhenItGrows) {
  DialogOptions options;
  options.dismissible = false;
  QLabel* text = nullptr;
  auto progress = showDialog<bool>(
      &root,
      [&](ModalCloser<bool>) {
        auto label = std::make_unique<QLabel>("Downloading update…");
        // The builder runs before showDialog() returns, so `text` is set for the lines below; the
        // layer owns the label from then on.
        text = label.get();
        return label;
      },
      options);
  ModalLayer* dialog = ModalLayer::topmost(&root);
  const int before = dialog->surface()->height();
  text->setText("Downloading update…\n42%\nalmost there");
  // The longer text posts a layout request to the surface; delivering it here lets the layer's
  // event filter place the surface anew.
  QCoreApplication::sendPostedEvents();
  EXPECT_GT(dialog->surface()->height(), before);
  dialog->close();
  toolkit::waitFor(std::move(progress));
}

}  // namespace
}  // namespace toolkit::ui
