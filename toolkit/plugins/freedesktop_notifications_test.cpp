#include "toolkit/plugins/freedesktop_notifications.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <vector>

#include "toolkit/plugins/testing/notification_server_stand_in.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"

namespace toolkit {
namespace {

using Notification = NotificationServerStandIn::Notification;

// The plug-in over a notification server on a private session bus.
class FreedesktopNotificationsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.isServing()) << server.errors().toStdString();
    // show() throws before initialisation, so the fixture does this for every test; the handler
    // keeps just the payload, which is enough to tell taps apart.
    waitFor(notifications.initialize({QStringLiteral("Morvane VPN"), QStringLiteral("com.morvane.vpn")},
                                     [this](const NotificationResponse& response) { taps.push_back(response.payload); }));
  }

  // Declared before the plug-in, which is built from the server's connection and is destroyed
  // before it.
  NotificationServerStandIn server;
  FreedesktopNotifications notifications{server.connection()};
  std::vector<QString> taps;
};

TEST_F(FreedesktopNotificationsTest, ShowsUnderTheAppsNameWithADefaultAction) {
  waitFor(notifications.show(7, QStringLiteral("Support"), QStringLiteral("A reply"), QStringLiteral("chat")));

  const std::vector<Notification> shown = server.notifications();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].appName, "Morvane VPN");
  EXPECT_EQ(shown[0].replacesId, 0u);
  EXPECT_EQ(shown[0].summary, "Support");
  EXPECT_EQ(shown[0].body, "A reply");
  // Stops the test here on an empty list, as constFirst() needs an element.
  ASSERT_FALSE(shown[0].actions.isEmpty());
  EXPECT_EQ(shown[0].actions.constFirst(), "default");
}

// The notification under 9 comes between the two under 7, so replacing simply the latest one would
// send 2 where 1 is expected.
TEST_F(FreedesktopNotificationsTest, TheSameIdReplacesTheServersLastNotificationAndAnotherIdDoesNot) {
  waitFor(notifications.show(7, QStringLiteral("Support"), QStringLiteral("one"), QStringLiteral("chat")));
  waitFor(notifications.show(9, QStringLiteral("Other"), QStringLiteral("two"), QStringLiteral("other")));
  waitFor(notifications.show(7, QStringLiteral("Support"), QStringLiteral("three"), QStringLiteral("chat")));

  const std::vector<Notification> shown = server.notifications();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].replacesId, 0u);
  EXPECT_EQ(shown[1].replacesId, 0u);
  // The server numbers from 1: the first notification is the one replaced.
  EXPECT_EQ(shown[2].replacesId, 1u);
}

TEST_F(FreedesktopNotificationsTest, InvokingTheDefaultActionIsATapWithThePayload) {
  waitFor(notifications.show(7, QStringLiteral("Support"), QStringLiteral("one"), QStringLiteral("chat")));
  waitFor(notifications.show(9, QStringLiteral("Other"), QStringLiteral("two"), QStringLiteral("other")));

  // The server numbers the two 1 and 2, so its id 2 is our id 9 with the payload "other". Invoking
  // them in reverse order shows that the payload follows the id, not the order of showing.
  ASSERT_TRUE(server.invokeDefaultAction(2));
  eventually([this] { return !taps.empty(); }, "a tap");
  EXPECT_EQ(taps, std::vector<QString>{"other"});

  ASSERT_TRUE(server.invokeDefaultAction(1));
  eventually([this] { return taps.size() == 2; }, "a second tap");
  EXPECT_EQ(taps.back(), "chat");
}

TEST_F(FreedesktopNotificationsTest, AnActionOnANotificationNotShownHereIsNoTap) {
  waitFor(notifications.show(7, QStringLiteral("Support"), QStringLiteral("one"), QStringLiteral("chat")));
  // One notification was shown, so 42 is not among the ids the plug-in recorded.
  ASSERT_TRUE(server.invokeDefaultAction(42));
  // A later tap arrives after the stray one would have.
  ASSERT_TRUE(server.invokeDefaultAction(1));
  eventually([this] { return !taps.empty(); }, "the tap on the shown one");
  EXPECT_EQ(taps, std::vector<QString>{"chat"});
}

TEST(FreedesktopNotificationsWithoutServerTest, InitialisationAndShowingFailWithoutAServer) {
  ui::PrivateSessionBus bus;
  ASSERT_TRUE(bus.isRunning());
  FreedesktopNotifications notifications(bus.connection());
  // No server answers GetCapabilities, so initialize() throws and leaves the plug-in
  // uninitialised; show() then throws at its own check, before it sends a call.
  EXPECT_THROW(waitFor(notifications.initialize({}, {})), LocalNotificationsError);
  EXPECT_THROW(waitFor(notifications.show(1, QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("p"))),
               LocalNotificationsError);
}

}  // namespace
}  // namespace toolkit
