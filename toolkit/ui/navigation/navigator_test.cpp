/*
 * Drives a Navigator through go, push and pop and checks three things: the locations left on the
 * stack, the order in which removed routes close their holders, and what listeners see before and
 * after a change. The routes come from the fixture's route(), whose holders write into closed, so
 * that list is the record of removals.
 */
#include "toolkit/ui/navigation/navigator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/testing/print_qstring.h"
#include "toolkit/ui/navigation/testing/closing_holders.h"

namespace toolkit::ui {
namespace {

using navigation_test::Holder;
using navigation_test::SharedHolder;

class NavigatorTest : public testing::Test {
 protected:
  // A route whose page looks up its holder at once, as a screen would.
  std::unique_ptr<Route> route(const QString& location) {
    return std::make_unique<Route>(location, [this](Route& route) {
      route.scope().provide<Holder>([this, &route] {
        return std::make_shared<Holder>(closed, route.location());
      });
      // Lent to every route, yet "shared" is missing from the expected lists: removing a route
      // must not close what it was only lent.
      route.scope().lend(shared);
      route.scope().get<Holder>();
      return std::make_unique<QLabel>(route.location());
    });
  }

  // Declared before the navigator and so destroyed after it: routes still on the stack at the end
  // of a test write into this list as they close.
  std::vector<QString> closed;
  std::shared_ptr<SharedHolder> shared = std::make_shared<SharedHolder>(closed, "shared");
  Navigator navigator;
};

TEST_F(NavigatorTest, PushStacksAndPopRemovesTheTopButNeverTheLastRoute) {
  navigator.go(route("/home"));
  navigator.push(route("/settings"));
  navigator.push(route("/settings/devices"));
  EXPECT_EQ(navigator.locations(), (QStringList{"/home", "/settings", "/settings/devices"}));

  EXPECT_TRUE(navigator.pop());
  // Checked between the two pops to show that the holder closes during pop() itself, not later.
  EXPECT_EQ(closed, (std::vector<QString>{"/settings/devices"}));
  EXPECT_TRUE(navigator.pop());
  // With only /home left the pop is refused, and the list below gains no third entry.
  EXPECT_FALSE(navigator.pop());
  EXPECT_EQ(navigator.locations(), (QStringList{"/home"}));
  EXPECT_EQ(closed, (std::vector<QString>{"/settings/devices", "/settings"}));
}

TEST_F(NavigatorTest, GoReplacesTheStackAndClosesEveryRemovedRouteTopFirst) {
  navigator.go(route("/home"));
  navigator.push(route("/settings"));
  // A QPointer turns null when its widget is deleted, which lets the test tell a hidden page from
  // a deleted one.
  QPointer<QWidget> settingsPage = navigator.top()->page();

  navigator.go(route("/login"));
  EXPECT_EQ(navigator.locations(), (QStringList{"/login"}));
  EXPECT_EQ(closed, (std::vector<QString>{"/settings", "/home"}));
  // The removed page goes once control is back in the event loop.
  ASSERT_TRUE(settingsPage);
  EXPECT_TRUE(settingsPage->isHidden());
  // Delivers the pending deleteLater calls, as no event loop runs in this test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(settingsPage);
}

TEST_F(NavigatorTest, TellsBeforeAndAfterEachChange) {
  // Done before connecting, because the listeners below use top(), which is null while the stack
  // is empty.
  navigator.go(route("/home"));
  std::vector<std::string> seen;
  QObject::connect(&navigator, &Navigator::aboutToChange, [&](NavigationKind) {
    seen.push_back("before " + navigator.top()->location().toStdString());
  });
  QObject::connect(&navigator, &Navigator::changed, [&](NavigationKind) {
    seen.push_back("after " + navigator.top()->location().toStdString());
  });
  navigator.push(route("/settings"));
  navigator.pop();
  navigator.pop();
  // Three calls but only four entries: the second pop meets a single route and emits nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"before /home", "after /settings", "before /settings",
                                            "after /home"}));
}

}  // namespace
}  // namespace toolkit::ui
