#include "toolkit/plugins/network_manager_connectivity.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUuid>
#include <chrono>
#include <deque>
#include <optional>

#include "toolkit/plugins/testing/network_manager_stand_in.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"

namespace toolkit {
namespace {

using Kind = ConnectivityKind;

// A test may wait several times: each wait gives up well inside ctest's
// timeout, so a stuck one still says what it waited for.
constexpr std::chrono::seconds kPatience{30};

// Sets an environment variable while it lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QString& value) : name_(name) {
    // Left empty when the variable was not set, so that the destructor can tell "unset" from "set
    // to an empty value".
    if (qEnvironmentVariableIsSet(name)) saved_ = qgetenv(name);
    qputenv(name, value.toUtf8());
  }
  ~ScopedVariable() {
    if (saved_) {
      qputenv(name_, *saved_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  // Just the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<QByteArray> saved_;
};

// The watcher as the app opens it, over NetworkManager on a private bus.
class NetworkManagerConnectivityTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(manager.isServing()) << manager.errors().toStdString();
    watcher = watchPlatformConnectivity();
    QObject::connect(watcher.get(), &Connectivity::changed,
                     [this](const ConnectivityKinds& kinds) { notified.push_back(kinds); });
    // hasBaseline() belongs to the concrete class, not to the Connectivity interface.
    auto* concrete = dynamic_cast<NetworkManagerConnectivity*>(watcher.get());
    ASSERT_NE(concrete, nullptr);
    // Without this wait, a test's first change could be taken in by the first read, which is never
    // notified, and the test would wait in vain.
    eventually([concrete] { return concrete->hasBaseline(); }, "the first read", kPatience);
  }

  ConnectivityKinds nextNotification() {
    eventually([this] { return !notified.empty(); }, "a notification", kPatience);
    // Kinds appear once each in a real result, so this doubled value equals no expected one and
    // the comparison fails.
    if (notified.empty()) return {Kind::Other, Kind::Other};
    ConnectivityKinds kinds = notified.front();
    notified.pop_front();
    return kinds;
  }

  NetworkManagerStandIn manager;
  // Follows manager, whose address it needs, and is in place before SetUp() opens the watcher,
  // which reads the variable at that moment.
  ScopedVariable systemBus{"DBUS_SYSTEM_BUS_ADDRESS", manager.address()};
  std::unique_ptr<Connectivity> watcher;
  std::deque<ConnectivityKinds> notified;
};

TEST_F(NetworkManagerConnectivityTest, ReadsTheKindsOfTheActiveConnections) {
  EXPECT_EQ(toolkit::waitFor(watcher->checkConnectivity()), ConnectivityKinds{});
  ASSERT_TRUE(manager.setActiveConnections({"vpn", "802-11-wireless", "802-3-ethernet"}));
  // The types were given as other, wireless, ethernet; the result comes in enum order instead.
  EXPECT_EQ(toolkit::waitFor(watcher->checkConnectivity()), (ConnectivityKinds{Kind::Wifi, Kind::Ethernet, Kind::Other}));
}

struct Change {
  QStringList types;
  ConnectivityKinds kinds;
};

// Each row must give kinds that differ from the row before, and the first from the empty baseline,
// since equal kinds send nothing to wait for. The last row also shows two ethernet connections
// counting once.
TEST_F(NetworkManagerConnectivityTest, EveryChangeOfKindsIsNotified) {
  const Change changes[] = {
      {{"802-11-wireless"}, {Kind::Wifi}},
      {{"802-3-ethernet"}, {Kind::Ethernet}},
      {{"gsm"}, {Kind::Mobile}},
      {{"cdma", "802-11-wireless"}, {Kind::Wifi, Kind::Mobile}},
      {{"bridge"}, {Kind::Other}},
      {{}, {}},
      {{"802-3-ethernet", "802-3-ethernet", "tun"}, {Kind::Ethernet, Kind::Other}},
  };
  for (const Change& change : changes) {
    ASSERT_TRUE(manager.setActiveConnections(change.types));
    EXPECT_EQ(nextNotification(), change.kinds) << change.types.join(',').toStdString();
  }
}

TEST_F(NetworkManagerConnectivityTest, ANewListOfTheSameKindsIsNoChange) {
  ASSERT_TRUE(manager.setActiveConnections({"802-3-ethernet"}));
  EXPECT_EQ(nextNotification(), ConnectivityKinds{Kind::Ethernet});
  ASSERT_TRUE(manager.setActiveConnections({"802-3-ethernet"}));
  // The wireless change serves as a marker: had the repeated ethernet list been notified, Ethernet
  // would stand in the queue ahead of Wifi.
  ASSERT_TRUE(manager.setActiveConnections({"802-11-wireless"}));
  EXPECT_EQ(nextNotification(), ConnectivityKinds{Kind::Wifi});
  EXPECT_TRUE(notified.empty());
}

TEST_F(NetworkManagerConnectivityTest, TheServiceLeavingLeavesNoConnection) {
  ASSERT_TRUE(manager.setActiveConnections({"802-11-wireless"}));
  EXPECT_EQ(nextNotification(), ConnectivityKinds{Kind::Wifi});
  // The service losing its owner triggers a new read, which fails and so gives no kinds, a change
  // from Wifi.
  manager.stop();
  EXPECT_EQ(nextNotification(), ConnectivityKinds{});
}

TEST(NetworkManagerAbsentTest, NoKindsWithoutTheService) {
  ui::PrivateSessionBus bus;
  ASSERT_TRUE(bus.isRunning());
  ScopedVariable systemBus("DBUS_SYSTEM_BUS_ADDRESS", bus.address());
  const std::unique_ptr<Connectivity> watcher = watchPlatformConnectivity();
  auto* concrete = dynamic_cast<NetworkManagerConnectivity*>(watcher.get());
  ASSERT_NE(concrete, nullptr);
  // The failed read still ends and sets a baseline of no kinds, so waiting for it works without
  // the service.
  eventually([concrete] { return concrete->hasBaseline(); }, "the first read", kPatience);
  EXPECT_EQ(toolkit::waitFor(watcher->checkConnectivity()), ConnectivityKinds{});
}

TEST(NetworkManagerAbsentTest, NoKindsWithoutABus) {
  // Nothing listens at this path, so the connection fails and the read returns before it makes a
  // call.
  ScopedVariable systemBus("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/morvane-no-bus");
  const std::unique_ptr<Connectivity> watcher = watchPlatformConnectivity();
  EXPECT_EQ(toolkit::waitFor(watcher->checkConnectivity()), ConnectivityKinds{});
}

TEST(NetworkManagerKindsTest, TypesMapToKinds) {
  // Both mobile types share one kind, and an unknown or empty type falls to Other.
  const std::pair<const char*, Kind> rows[] = {
      {"802-11-wireless", Kind::Wifi}, {"802-3-ethernet", Kind::Ethernet}, {"gsm", Kind::Mobile},
      {"cdma", Kind::Mobile},          {"vpn", Kind::Other},               {"", Kind::Other},
  };
  for (const auto& [type, kind] : rows) EXPECT_EQ(NetworkManagerConnectivity::kindOfType(type), kind) << type;
}

}  // namespace
}  // namespace toolkit
