/*
 * Drives a Router through go, push and pop and checks the navigator's stack, the text on show and
 * the order in which removed routes close their services. The fixture gives each known path a page
 * whose label repeats the route's location, so the text on top tells which route was built.
 * guardWith() installs a guard that answers at once from a table, while the race test holds one
 * back with a Gate. Navigations are coroutines: waitFor() runs one to its end, and a task kept in
 * a variable stands for a navigation still under way.
 */
#include "toolkit/ui/navigation/router.h"

#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QLabel>
#include <QMap>
#include <memory>
#include <ostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/foundation/describe_exception.h"
#include "toolkit/foundation/uncaught_error.h"
#include "toolkit/testing/print_qstring.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/navigation/testing/closing_holders.h"

namespace toolkit::ui {
namespace {

using navigation_test::Holder;
using navigation_test::SharedHolder;

// Holds a guard's answer back until the test opens it.
class Gate : public QObject {
  Q_OBJECT

 public:
  // From the event loop, as an answer from elsewhere would come.
  void openLater() { QMetaObject::invokeMethod(this, &Gate::opened, Qt::QueuedConnection); }

 signals:
  void opened();
};

// What a user sees of the page on top.
QString shownText(Router& router) {
  // Both the fixture's pages and its error page are labels; a page of another type reads as an
  // empty string.
  const auto* label = qobject_cast<QLabel*>(router.navigator().top()->page());
  return label ? label->text() : QString();
}

class RouterTest : public testing::Test {
 protected:
  RouterTest()
      : router([](Route&, const RouteError& error) {
          return std::make_unique<QLabel>("Page not found: " + error.description());
        }) {
    // Locations outside this list, such as "/missing" or "/nowhere", have no route and so lead to
    // the error page.
    for (const QString path : {"/", "/login", "/home", "/settings", "/settings/devices", "/a", "/b",
                               "/c", "/d", "/e", "/f", "/g"}) {
      router.addRoute(path, [this](Route& route) {
        // The holder notes its route's location in `closed`, which is how the tests read off which
        // routes were closed and in what order.
        route.scope().provide<Holder>([this, &route] {
          return std::make_shared<Holder>(closed, route.location());
        });
        // Lent, not provided: "shared" is absent from the expected `closed` lists although every
        // route had it, so closing a route must leave a lent service open.
        route.scope().lend(shared);
        // Asked for twice: the tests expect each location once in `closed`, so the second call has
        // to give the same holder as the first.
        route.scope().get<Holder>();
        route.scope().get<Holder>();
        return std::make_unique<QLabel>(route.location());
      });
    }
  }

  // Redirects each location in `table` and counts the guard's runs.
  void guardWith(QMap<QString, QString> table) {
    // The table is captured by value because the guard runs long after guardWith() has returned.
    router.setGuard([this, table](const QString& location) -> QCoro::Task<std::optional<QString>> {
      guarded.append(location);
      if (table.contains(location)) co_return table.value(location);
      co_return std::nullopt;
    });
  }

  // Declared before `shared` and `router`, hence built before them and destroyed after them: the
  // holders keep a reference to this vector and may still write to it while the router is torn
  // down.
  std::vector<QString> closed;
  std::shared_ptr<SharedHolder> shared = std::make_shared<SharedHolder>(closed, "shared");
  QStringList guarded;
  Router router;
};

TEST_F(RouterTest, GoReplacesPushStacksPopReturnsAndRemovedRoutesCloseTheirHolders) {
  toolkit::waitFor(router.go("/home"));
  toolkit::waitFor(router.push("/settings"));
  toolkit::waitFor(router.push("/settings/devices"));
  EXPECT_EQ(router.navigator().locations(), (QStringList{"/home", "/settings", "/settings/devices"}));
  EXPECT_EQ(shownText(router), "/settings/devices");

  EXPECT_TRUE(router.pop());
  EXPECT_EQ(router.location(), "/settings");
  EXPECT_EQ(closed, (std::vector<QString>{"/settings/devices"}));

  toolkit::waitFor(router.go("/login"));
  EXPECT_EQ(router.navigator().locations(), (QStringList{"/login"}));
  // go() clears the stack from the top down: "/settings" closes before "/home", after the
  // "/settings/devices" that pop() had closed earlier.
  EXPECT_EQ(closed, (std::vector<QString>{"/settings/devices", "/settings", "/home"}));
  // "/login" is the sole route left, so pop() refuses and the location stays.
  EXPECT_FALSE(router.pop());
  EXPECT_EQ(router.location(), "/login");
}

TEST_F(RouterTest, TheGuardSeesEveryNavigationAndItsRedirectTargets) {
  guardWith({{"/settings", "/login"}});
  toolkit::waitFor(router.go("/"));
  toolkit::waitFor(router.push("/settings"));
  // Two navigations give three guard runs, because a redirect's target is put to the guard as
  // well.
  EXPECT_EQ(guarded, (QStringList{"/", "/settings", "/login"}));
  EXPECT_EQ(router.navigator().locations(), (QStringList{"/", "/login"}));
  EXPECT_EQ(shownText(router), "/login");
}

// A target equal to the current location counts as an answer to stay, not as a loop, so the page
// appears instead of the error.
TEST_F(RouterTest, ARedirectToTheLocationItselfStaysThere) {
  guardWith({{"/login", "/login"}});
  toolkit::waitFor(router.go("/login"));
  EXPECT_EQ(shownText(router), "/login");
}

// One guard table and the text that must be on top after going to "/a".
struct RedirectCase {
  QMap<QString, QString> redirects;
  QString shown;
};

class RouterRedirectTest : public RouterTest, public testing::WithParamInterface<RedirectCase> {};

TEST_P(RouterRedirectTest, EndsWhereTheChainLeads) {
  guardWith(GetParam().redirects);
  toolkit::waitFor(router.go("/a"));
  EXPECT_EQ(shownText(router), GetParam().shown);
  // Neither the locations passed on the way nor the error page add an entry of their own.
  EXPECT_EQ(router.navigator().depth(), 1);
}

// Five redirects from "/a" to "/f" just reach Router::redirectLimit and still show a page; the
// sixth, to "/g", is one too many. Coming back to "/a" is reported as a loop after three. "/b" to
// itself ends the chain there, and a redirect to an unknown path gives the same error as going
// there directly.
INSTANTIATE_TEST_SUITE_P(
    Chains, RouterRedirectTest,
    testing::Values(
        RedirectCase{{{"/a", "/b"}, {"/b", "/c"}, {"/c", "/d"}, {"/d", "/e"}, {"/e", "/f"}}, "/f"},
        RedirectCase{{{"/a", "/b"}, {"/b", "/c"}, {"/c", "/d"}, {"/d", "/e"}, {"/e", "/f"}, {"/f", "/g"}},
                     "Page not found: too many redirects: /a => /b => /c => /d => /e => /f => /g"},
        RedirectCase{{{"/a", "/b"}, {"/b", "/c"}, {"/c", "/a"}},
                     "Page not found: redirect loop detected: /a => /b => /c => /a"},
        RedirectCase{{{"/a", "/b"}, {"/b", "/b"}}, "/b"},
        RedirectCase{{{"/a", "/nowhere"}}, "Page not found: no route for location: /nowhere"}));

TEST_F(RouterTest, APathNotInTheTableShowsTheErrorPageWithoutAskingTheGuard) {
  guardWith({});
  toolkit::waitFor(router.go("/home"));
  toolkit::waitFor(router.push("/missing"));
  EXPECT_EQ(shownText(router), "Page not found: no route for location: /missing");
  // The error page takes a place on the stack under the location asked for, which is why pop() can
  // leave it.
  EXPECT_EQ(router.location(), "/missing");
  EXPECT_EQ(guarded, (QStringList{"/home"}));
  // Back leads off the error page.
  EXPECT_TRUE(router.pop());
  EXPECT_EQ(shownText(router), "/home");
}

TEST_F(RouterTest, ALaterNavigationWinsOverOneStillWaitingForItsGuard) {
  Gate gate;
  router.setGuard([&](const QString& location) -> QCoro::Task<std::optional<QString>> {
    // Only "/settings" waits; the other locations get their answer at once and can overtake it.
    if (location == "/settings") co_await qCoro(&gate, &Gate::opened);
    co_return std::nullopt;
  });
  toolkit::waitFor(router.go("/home"));
  // A QCoro task starts running when it is called, so this one is already waiting at the gate when
  // the push of "/a" begins.
  auto slow = router.push("/settings");
  toolkit::waitFor(router.push("/a"));
  gate.openLater();
  toolkit::waitFor(std::move(slow));
  // The overtaken push still ends, or waitFor() would not return, but it adds nothing to the
  // stack.
  EXPECT_EQ(router.navigator().locations(), (QStringList{"/home", "/a"}));

  // A pop counts as a later navigation too.
  slow = router.push("/settings");
  // Takes "/a" off while the push of "/settings" waits, so "/home" alone must remain once the gate
  // opens.
  router.pop();
  gate.openLater();
  toolkit::waitFor(std::move(slow));
  EXPECT_EQ(router.navigator().locations(), (QStringList{"/home"}));

  // So does one of the navigator's own, as the page view's Back key makes.
  toolkit::waitFor(router.push("/a"));
  slow = router.push("/settings");
  EXPECT_TRUE(router.navigator().pop());
  gate.openLater();
  toolkit::waitFor(std::move(slow));
  EXPECT_EQ(router.navigator().locations(), (QStringList{"/home"}));
}

TEST_F(RouterTest, AGuardThatFailsLeavesTheStackAsItWasAndReportsTheError) {
  std::vector<std::string> reported;
  setUncaughtErrorHandler([&](std::exception_ptr error) {
    reported.push_back(describeException(error));
    return true;
  });
  toolkit::waitFor(router.go("/home"));
  router.setGuard([](const QString&) -> QCoro::Task<std::optional<QString>> {
    throw std::runtime_error("token store unreadable");
    // Not reached, but a co_return makes the lambda a coroutine: the exception is then kept in the
    // task and comes out where the task is awaited, not from the call itself.
    co_return std::nullopt;
  });
  toolkit::waitFor(router.push("/settings"));
  // The handler refers to the local `reported`, so it is taken out before the test ends.
  setUncaughtErrorHandler({});
  EXPECT_EQ(router.navigator().locations(), (QStringList{"/home"}));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("token store unreadable"), std::string::npos);
}

}  // namespace
}  // namespace toolkit::ui

#include "router_test.moc"
