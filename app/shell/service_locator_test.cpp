/*
 * Checks the registry's three entry lifetimes, its errors for missing and repeated registrations,
 * and the order in which reset() releases objects. Each test has a locator of its own, not the
 * process-wide one. Objects are watched from outside: Counted tallies constructions in a static
 * that the fixture zeroes, and Noted writes to a log when it is destroyed.
 */
#include "app/shell/service_locator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

struct Counted {
  static inline int made = 0;
  Counted() { ++made; }
};
struct Interface {
  virtual ~Interface() = default;
  virtual int value() const = 0;
};
struct Implementation : Interface {
  int value() const override { return 7; }
};

class ServiceLocatorTest : public testing::Test {
 protected:
  // The static count outlives a test's locator, so without this the expected counts would depend
  // on the tests run before.
  void SetUp() override { Counted::made = 0; }
  ServiceLocator locator_;
};

TEST_F(ServiceLocatorTest, LazySingletonIsMadeAtItsFirstLookupOnly) {
  locator_.registerLazySingleton<Counted>([] { return std::make_shared<Counted>(); });
  EXPECT_EQ(Counted::made, 0);

  const auto first = locator_.get<Counted>();
  const auto second = locator_.get<Counted>();

  EXPECT_EQ(Counted::made, 1);
  EXPECT_EQ(first, second);
}

TEST_F(ServiceLocatorTest, PerLookupEntryMakesANewObjectAtEveryLookup) {
  locator_.registerFactory<Counted>([] { return std::make_shared<Counted>(); });

  const auto first = locator_.get<Counted>();
  const auto second = locator_.get<Counted>();

  EXPECT_NE(first, second);
  EXPECT_EQ(Counted::made, 2);
}

TEST_F(ServiceLocatorTest, ReadyInstanceIsHandedOutUnchangedAndInterfacesResolveToTheirImplementation) {
  auto counted = std::make_shared<Counted>();
  locator_.registerInstance(counted);
  locator_.registerLazySingleton<Interface>([] { return std::make_shared<Implementation>(); });

  EXPECT_EQ(locator_.get<Counted>(), counted);
  EXPECT_EQ(locator_.get<Interface>()->value(), 7);
}

TEST_F(ServiceLocatorTest, UnregisteredLookupAndDoubleRegistrationFailAtOnce) {
  EXPECT_THROW(locator_.get<Counted>(), ServiceLocatorError);
  locator_.registerFactory<Counted>([] { return std::make_shared<Counted>(); });
  // The type alone is the key, so a singleton after a factory is a duplicate although the
  // lifetimes differ.
  EXPECT_THROW(locator_.registerLazySingleton<Counted>([] { return std::make_shared<Counted>(); }),
               ServiceLocatorError);
}

// Notes its own end.
template <int N>
struct Noted {
  explicit Noted(std::vector<std::string>& log) : log(log) {}
  ~Noted() { log.push_back("gone " + std::to_string(N)); }
  std::vector<std::string>& log;
};

TEST_F(ServiceLocatorTest, ResetLetsGoOfEveryEntryTheLastRegisteredFirst) {
  std::vector<std::string> log;
  // The temporary pointer is moved in, which leaves the locator as sole owner; reset() therefore
  // destroys the object at once.
  locator_.registerInstance(std::make_shared<Noted<1>>(log));
  locator_.registerLazySingleton<Noted<2>>([&log] { return std::make_shared<Noted<2>>(log); });
  locator_.registerLazySingleton<Noted<3>>([&log] { return std::make_shared<Noted<3>>(log); });
  locator_.registerLazySingleton<Noted<4>>([&log] { return std::make_shared<Noted<4>>(log); });
  // Made in another order than registered; Noted<3> never.
  locator_.get<Noted<4>>();
  locator_.get<Noted<2>>();

  locator_.reset();

  // The lookups ran 4 then 2, but release follows the registrations 1, 2, 3, 4 backwards; entry 3
  // holds no instance and logs nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"gone 4", "gone 2", "gone 1"}));
  EXPECT_FALSE(locator_.isRegistered<Noted<1>>());
  locator_.registerLazySingleton<Noted<1>>([&log] { return std::make_shared<Noted<1>>(log); });
  EXPECT_TRUE(locator_.isRegistered<Noted<1>>());
}

}  // namespace
}  // namespace morvane
