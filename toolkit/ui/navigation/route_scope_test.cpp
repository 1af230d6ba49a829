/*
 * Checks when a scope makes, shares, closes and refuses objects. The services write their names to
 * a log on closing, so its content shows both what was closed and in which order. Each test
 * declares the log before the scope, because the scope's destructor may still close services that
 * write to it.
 */
#include "toolkit/ui/navigation/route_scope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace toolkit::ui {
namespace {

// Notes closings in one log shared by all holders of a test.
struct ClosingService {
  ClosingService(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  void close() { log.push_back(name); }
  std::string name;
  std::vector<std::string>& log;
};
// The services differ only in type, which is the key the scope files them under.
struct Auth : ClosingService {
  using ClosingService::ClosingService;
};
struct Settings : ClosingService {
  using ClosingService::ClosingService;
};
struct Connection : ClosingService {
  using ClosingService::ClosingService;
};

TEST(RouteScopeTest, MakesEachOwnedObjectAtItsFirstLookupOnly) {
  std::vector<std::string> log;
  int made = 0;
  RouteScope scope;
  scope.provide<Auth>([&] {
    ++made;
    return std::make_shared<Auth>("auth", log);
  });
  // provide() only stores the factory; the first get() runs it.
  EXPECT_EQ(made, 0);
  const auto first = scope.get<Auth>();
  EXPECT_EQ(scope.get<Auth>(), first);
  EXPECT_EQ(made, 1);
}

TEST(RouteScopeTest, ClosingClosesWhatWasMadeLatestFirstAndNeverWhatWasLent) {
  std::vector<std::string> log;
  const auto shared = std::make_shared<Connection>("connection", log);
  RouteScope scope;
  scope.provide<Auth>([&] { return std::make_shared<Auth>("auth", log); });
  scope.provide<Settings>([&] {
    // Made from another object of the same route.
    scope.get<Connection>();
    return std::make_shared<Settings>("settings", log);
  });
  // Lending after the Settings factory was registered is early enough, since that factory looks
  // the connection up only when it runs.
  scope.lend(shared);
  scope.get<Auth>();
  scope.get<Settings>();
  EXPECT_EQ(scope.get<Connection>(), shared);

  scope.close();
  // The second call returns at once, so no name is logged twice.
  scope.close();
  // Auth was made first and so closes last; the lent connection has no closer and is missing from
  // the log.
  EXPECT_EQ(log, (std::vector<std::string>{"settings", "auth"}));
  EXPECT_THROW(scope.get<Auth>(), RouteScopeError);
}

TEST(RouteScopeTest, NeverMakesWhatNoViewLookedUp) {
  std::vector<std::string> log;
  {
    RouteScope scope;
    scope.provide<Auth>([&] { return std::make_shared<Auth>("auth", log); });
  }
  // The destructor closes the scope, but a factory that never ran left nothing to close.
  EXPECT_TRUE(log.empty());
}

TEST(RouteScopeTest, RefusesWhatItCannotHandOut) {
  std::vector<std::string> log;
  RouteScope scope;
  scope.provide<Auth>([&] { return std::make_shared<Auth>("auth", log); });
  EXPECT_THROW(scope.provide<Auth>([&] { return std::make_shared<Auth>("again", log); }),
               RouteScopeError);
  EXPECT_THROW(scope.get<Settings>(), RouteScopeError);

  // The inner lookup finds the entry still being made and throws, which stops an endless
  // recursion.
  scope.provide<Settings>([&] {
    scope.get<Settings>();
    return std::make_shared<Settings>("settings", log);
  });
  EXPECT_THROW(scope.get<Settings>(), RouteScopeError);

  // An empty pointer counts as a failure and is not handed out.
  scope.provide<Connection>([] { return std::shared_ptr<Connection>(); });
  EXPECT_THROW(scope.get<Connection>(), RouteScopeError);
}

TEST(RouteScopeTest, AFailedFactoryCanBeRetried) {
  std::vector<std::string> log;
  bool fail = true;
  RouteScope scope;
  scope.provide<Auth>([&] {
    if (fail) throw std::runtime_error("not yet");
    return std::make_shared<Auth>("auth", log);
  });
  EXPECT_THROW(scope.get<Auth>(), std::runtime_error);
  // The throw left the entry without an instance and no longer marked as being made, so the next
  // lookup runs the factory again.
  fail = false;
  EXPECT_NE(scope.get<Auth>(), nullptr);
}

}  // namespace
}  // namespace toolkit::ui
