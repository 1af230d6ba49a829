/*
 * Drives a real, active window through pushes, pops and replacements, and checks colours, focus
 * and key handling. The fixture freezes the thread's frame clock, so a transition moves only when
 * a test advances it and can be examined at an exact point. Pages are told apart by background
 * colour, read from pictures of the view, and their buttons are looked up by object name on the
 * navigator's top page.
 */
#include "toolkit/ui/navigation/navigator_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/animation/reduced_motion.h"

namespace toolkit::ui {
namespace {

using std::chrono::milliseconds;

// A page of one colour with two buttons at its top.
std::unique_ptr<Route> colouredRoute(const QString& location, const QColor& colour, int* clicks = nullptr) {
  // Captures by value, so the builder owns its location and colour; `clicks` stays a pointer, so
  // the count reaches the test's own variable.
  return std::make_unique<Route>(location, [=](Route&) {
    auto page = std::make_unique<QWidget>();
    // Without this, a plain child widget would not paint its palette's window colour, and the
    // pages would look alike.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, colour);
    page->setPalette(palette);
    auto* column = new QVBoxLayout(page.get());
    for (const QString name : {"first", "second"}) {
      auto* button = new QPushButton(location + " " + name);
      button->setObjectName(name);
      if (clicks) QObject::connect(button, &QPushButton::clicked, [clicks] { ++*clicks; });
      column->addWidget(button);
    }
    column->addStretch();
    return page;
  });
}

class NavigatorViewTest : public testing::Test {
 protected:
  // The first page goes in while the view is still hidden, so no picture is taken and no
  // transition is left running when the tests start. The clock is frozen only once the window is
  // active.
  void SetUp() override {
    navigator.go(colouredRoute("/home", kHome));
    view.resize(300, 400);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    clock().freeze(FrameClock::Time{0});
  }
  // The clock belongs to the thread, not to the fixture, so a frozen one would carry over into the
  // next test.
  void TearDown() override { clock().unfreeze(); }

  static FrameClock& clock() { return FrameClock::forCurrentThread(); }
  // Row 390 of 400 lies in the stretch below the buttons, so only page background is sampled.
  QColor seenAt(int x) { return view.grab().toImage().pixelColor(x, 390); }
  QPushButton* button(const char* name) { return navigator.top()->page()->findChild<QPushButton*>(name); }

  const QColor kHome{Qt::darkGreen};
  const QColor kSettings{Qt::darkBlue};
  // Declared before the view, which keeps a reference to it and must be destroyed first.
  Navigator navigator;
  NavigatorView view{navigator};
};

TEST_F(NavigatorViewTest, APushSlidesTheNewPageInWhileItIsAlreadyLiveBeneath) {
  int clicks = 0;
  navigator.push(colouredRoute("/settings", kSettings, &clicks));
  ASSERT_TRUE(view.isTransitioning());
  // At progress 0 the new page starts at x 300, just outside the view, so even the last column
  // shows the old one.
  EXPECT_EQ(seenAt(299), kHome);
  EXPECT_EQ(QApplication::focusWidget(), button("first"));

  clock().advance(NavigatorView::kTransitionDuration / 2);
  // The new page's left edge, computed as the painter does it from the eased progress. Sampling
  // two pixels to either side leaves room for rounding.
  const int edge = int(300 * (1 - curves::fastOutSlowIn.transform(0.5)));
  EXPECT_EQ(seenAt(edge - 2), kHome);
  EXPECT_EQ(seenAt(edge + 2), kSettings);
  // Clicks pass the picture to the page below.
  QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {},
                    button("first")->mapTo(&view, button("first")->rect().center()));
  EXPECT_EQ(clicks, 1);

  clock().advance(NavigatorView::kTransitionDuration / 2);
  EXPECT_FALSE(view.isTransitioning());
  EXPECT_EQ(seenAt(10), kSettings);
}

TEST_F(NavigatorViewTest, APopGivesTheRevealedPageBackItsFocus) {
  button("second")->setFocus();
  // Kept as a pointer, because button() searches the top page and would find the settings page's
  // button after the push.
  QWidget* homeSecond = button("second");
  navigator.push(colouredRoute("/settings", kSettings));
  clock().advance(NavigatorView::kTransitionDuration);
  QTest::keyClick(view.windowHandle(), Qt::Key_Tab);

  navigator.pop();
  EXPECT_EQ(QApplication::focusWidget(), homeSecond);
  // A pop begins with the old page still covering everything, although the focus has already moved
  // to the page beneath.
  EXPECT_EQ(seenAt(10), kSettings);
  clock().advance(NavigatorView::kTransitionDuration);
  EXPECT_EQ(seenAt(10), kHome);
}

TEST_F(NavigatorViewTest, EscapeOrTheBackKeyPopsAPushedPageButNeverTheLastOne) {
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    navigator.push(colouredRoute("/settings", kSettings));
    clock().advance(NavigatorView::kTransitionDuration);
    ASSERT_EQ(QApplication::focusWidget(), button("first"));
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(navigator.locations(), QStringList{"/home"});
    clock().advance(NavigatorView::kTransitionDuration);
    // Only the home page is left, so pop() fails and the stack stays as it was.
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(navigator.locations(), QStringList{"/home"});
  }
}

// Takes Escape itself, as a control with something of its own to cancel does.
class EscapeTaker final : public QLineEdit {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
};

TEST_F(NavigatorViewTest, EscapeFromATextFieldPopsUnlessTheFieldTakesIt) {
  navigator.push(std::make_unique<Route>("/search", [](Route&) {
    auto page = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(page.get());
    column->addWidget(new QLineEdit);
    auto* taker = new EscapeTaker;
    taker->setObjectName("taker");
    column->addWidget(taker);
    return page;
  }));
  clock().advance(NavigatorView::kTransitionDuration);
  auto* taker = navigator.top()->page()->findChild<QWidget*>("taker");
  taker->setFocus();
  // The field accepts the key, so it never climbs to the view, and both pages stay on the stack.
  QTest::keyClick(taker, Qt::Key_Escape);
  EXPECT_EQ(navigator.depth(), 2);
  // A field that leaves Escape alone leaves it to the page.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_NE(QApplication::focusWidget(), taker);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(navigator.locations(), QStringList{"/home"});
}

TEST_F(NavigatorViewTest, UnderReducedMotionThePageChangesAtOnce) {
  ReducedMotion::setEnabled(true);
  navigator.go(colouredRoute("/login", kSettings));
  // Switched off before the checks, so that a failing one cannot leave the setting on for other
  // tests.
  ReducedMotion::setEnabled(false);
  // The clock has not moved since the change, so the cover must have ended by itself.
  EXPECT_FALSE(view.isTransitioning());
  EXPECT_EQ(seenAt(150), kSettings);
}

}  // namespace
}  // namespace toolkit::ui
