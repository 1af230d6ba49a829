/*
 * Tests the notification wiring with few parts replaced: fake push messaging feeds messages in,
 * freedesktop notifications go to a test server on a private bus, and the app's router opens the
 * chat against a testbed backend. Most tests call wire() first and then push through the fake.
 * Notifications and navigation run detached, so their results are awaited with eventually(), while
 * the unread count changes within the call and is checked at once.
 */
#include "app/notifications/notification_wiring.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <optional>
#include <vector>

#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/signed_in_client.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/notifications/unread_chat_count.h"
#include "app/shell/app_router.h"
#include "app/shell/service_locator.h"
#include "app/support/support_chat_api.h"
#include "app/support/support_chat_screen.h"
#include "app/support/support_chat_view_state.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/plugins/freedesktop_notifications.h"
#include "toolkit/plugins/push_messaging.h"
#include "toolkit/plugins/testing/notification_server_stand_in.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/platform/tests/private_session_bus.h"

namespace morvane {
namespace {

using toolkit::eventually;

using toolkit::PushMessage;

// Push messaging as a test drives it.
class FakePushMessaging final : public toolkit::PushMessaging {
 public:
  // Kept in a public list, so that a test can also see that nothing was registered.
  void listenToForegroundMessages(Listener listener) override { foreground.push_back(std::move(listener)); }
  void listenToOpenedMessages(Listener listener) override { opened.push_back(std::move(listener)); }
  QCoro::Task<std::optional<PushMessage>> initialMessage() override { co_return initial; }

  void receive(const PushMessage& message) {
    for (const Listener& listener : foreground) listener(message);
  }
  void open(const PushMessage& message) {
    for (const Listener& listener : opened) listener(message);
  }

  std::vector<Listener> foreground;
  std::vector<Listener> opened;
  std::optional<PushMessage> initial;
};

// The desktop's notifications, with the shows that ended counted.
class CountingNotifications final : public toolkit::LocalNotifications {
 public:
  explicit CountingNotifications(QDBusConnection bus) : notifications_(std::move(bus)) {}
  QCoro::Task<> initialize(toolkit::LocalNotificationSettings settings, toolkit::NotificationTapHandler onTap) override {
    return notifications_.initialize(std::move(settings), std::move(onTap));
  }
  QCoro::Task<> show(int id, QString title, QString body, QString payload) override {
    // Counted after the await, so a waiting test knows that the show has finished; a show that
    // throws is not counted.
    co_await notifications_.show(id, std::move(title), std::move(body), std::move(payload));
    ++shown;
  }
  int shown = 0;

 private:
  toolkit::FreedesktopNotifications notifications_;
};

PushMessage pushOfType(const std::string& type) { return PushMessage{{{"type", type}, {"conversation", "c1"}}}; }

// The app's router and the chat's services, signed in to a testbed backend,
// with a notification server on a private session bus.
class NotificationWiringTest : public testing::Test {
 protected:
  NotificationWiringTest() {
    useTestbedConfig(backend);
    ServiceLocator& locator = serviceLocator();
    locator.reset();
    locator.registerLazySingleton<TokenStore>([this] { return tokens; });
    locator.registerLazySingleton<ApiClient>([this] { return signedInApiClient(tokens, backend); });
    locator.registerLazySingleton<SupportChatApi>(
        [&locator] { return std::make_shared<SupportChatApi>(locator.get<ApiClient>()); });
    locator.registerInstance<AppRouter>(std::make_shared<AppRouter>(locator.get<TokenStore>()));
    // Made now, so that the tokens it signs in with are stored before a route's guard reads them.
    (void)locator.get<ApiClient>();
    toolkit::setLocalNotifications(notifications);
    toolkit::setPushMessaging(push);
  }
  ~NotificationWiringTest() override {
    // The factories capture this fixture, so the locator must be emptied here, before backend and
    // tokens are destroyed.
    serviceLocator().reset();
    toolkit::setLocalNotifications(nullptr);
    toolkit::setPushMessaging(nullptr);
    AppConfig::resetForTesting();
  }

  toolkit::ui::Router& router() const { return *serviceLocator().get<AppRouter>()->router(); }
  SupportChatScreen* chat() const {
    const toolkit::ui::Route* top = router().navigator().top();
    return top ? qobject_cast<SupportChatScreen*>(top->page()) : nullptr;
  }
  void wire() {
    // ASSERT_TRUE leaves only wire(), not the test that called it.
    ASSERT_TRUE(server.isServing()) << server.errors().toStdString();
    toolkit::waitFor(routeInitialNotification());
  }

  testbed::TestbedBackend backend;
  std::shared_ptr<TokenStore> tokens =
      std::make_shared<TokenStore>(std::unique_ptr<MemorySecureStorage>(new MemorySecureStorage));
  // Declared before notifications, which take their connection from it; members are built in this
  // order.
  toolkit::NotificationServerStandIn server;
  std::shared_ptr<CountingNotifications> notifications = std::make_shared<CountingNotifications>(server.connection());
  std::shared_ptr<FakePushMessaging> push = std::make_shared<FakePushMessaging>();
};

TEST_F(NotificationWiringTest, AChatPushRaisesTheCountAndShowsOneNotificationThatANewOneReplaces) {
  wire();
  // The count is process-wide and other tests raise it, so the checks compare with its value at
  // the start.
  const int before = UnreadChatCount::instance().value();

  push->receive(pushOfType("chat"));
  EXPECT_EQ(UnreadChatCount::instance().value(), before + 1);
  eventually([this] { return notifications->shown == 1; }, "the notification");
  ASSERT_EQ(server.notifications().size(), 1u);
  const auto first = server.notifications()[0];
  EXPECT_EQ(first.appName, "Morvane VPN");
  // 0 means that the notification replaces none.
  EXPECT_EQ(first.replacesId, 0u);

  push->receive(pushOfType("chat"));
  EXPECT_EQ(UnreadChatCount::instance().value(), before + 2);
  eventually([this] { return notifications->shown == 2; }, "the second notification");
  ASSERT_EQ(server.notifications().size(), 2u);
  // Both shows use the same chatNotificationId(), so the second asks the server to replace the
  // first, which has the server's id 1.
  EXPECT_EQ(server.notifications()[1].replacesId, 1u);
  EXPECT_EQ(router().location(), "");
}

TEST_F(NotificationWiringTest, OtherTypesAndPushesWithoutATypeChangeNothing) {
  wire();
  const int before = UnreadChatCount::instance().value();
  // The type has to match exactly: other case, a trailing space, another type, a missing type and
  // no data at all are each sent both as received and as opened.
  for (const PushMessage& message : {pushOfType("Chat"), pushOfType("CHAT"), pushOfType("chat "), pushOfType("promo"),
                                     PushMessage{{{"kind", "chat"}}}, PushMessage{}}) {
    push->receive(message);
    push->open(message);
  }
  // A chat push after them is the first thing the server sees.
  push->receive(pushOfType("chat"));
  eventually([this] { return notifications->shown == 1; }, "the chat notification");
  EXPECT_EQ(server.notifications().size(), 1u);
  EXPECT_EQ(UnreadChatCount::instance().value(), before + 1);
  EXPECT_EQ(router().location(), "");
}

TEST_F(NotificationWiringTest, InvokingTheNotificationsDefaultActionOpensTheChat) {
  wire();
  push->receive(pushOfType("chat"));
  eventually([this] { return notifications->shown == 1; }, "the notification");

  // The tap travels back over the bus to onNotificationTap(), which opens the chat because show()
  // was given the payload "chat".
  ASSERT_TRUE(server.invokeDefaultAction(1));
  eventually([this] { return router().location() == "/support"; }, "the chat opens");
  ASSERT_NE(chat(), nullptr);
}

TEST_F(NotificationWiringTest, AChatPushWhileTheChatIsOpenReloadsItAtOnce) {
  wire();
  toolkit::waitFor(router().push("/support"));
  ASSERT_NE(chat(), nullptr);
  // The first load must be over before the reply is added, or that load could bring it and the
  // test would pass without the push.
  eventually([this] { return !chat()->viewState()->isLoading(); }, "the first answer");
  backend.addChatReply("We answered");

  push->receive(pushOfType("chat"));
  eventually([this] { return chat()->viewState()->messages().size() == 1; }, "the reloaded conversation");
  EXPECT_EQ(chat()->viewState()->messages()[0], (ChatMessage{"agent", "We answered"}));
}

TEST_F(NotificationWiringTest, AnOpenedChatPushAndAChatPushThatStartedTheAppOpenTheChat) {
  // Set before wire(), which reads the initial message once.
  push->initial = pushOfType("chat");
  wire();
  eventually([this] { return router().location() == "/support"; }, "the start-up push opens the chat");
  EXPECT_EQ(router().navigator().depth(), 1);

  push->open(pushOfType("promo"));
  push->open(pushOfType("chat"));
  // The depth goes from 1 to 2, since the promo push adds nothing. A second chat page is stacked
  // even though one is already on top.
  eventually([this] { return router().navigator().depth() == 2; }, "the opened push opens the chat");
  EXPECT_EQ(router().location(), "/support");
}

TEST_F(NotificationWiringTest, WithoutTheRouterOpeningTheChatIsIgnored) {
  serviceLocator().reset();
  openSupportFromNotification();
  // The payload matches, so this reaches the same missing router; an exception that got out would
  // fail the test.
  onNotificationTap({QStringLiteral("chat")});
  SUCCEED();
}

TEST_F(NotificationWiringTest, AFailingNotificationSetUpEndsTheWiringWithoutPushListeners) {
  // A bus of its own without a notification server, on which initialize() fails.
  toolkit::ui::PrivateSessionBus emptyBus;
  ASSERT_TRUE(emptyBus.isRunning());
  toolkit::setLocalNotifications(std::make_shared<toolkit::FreedesktopNotifications>(emptyBus.connection()));
  push->initial = pushOfType("chat");

  toolkit::waitFor(routeInitialNotification());
  // initialize() throws before the listeners are registered, and the initial chat push is not read
  // either, so no route opens.
  EXPECT_TRUE(push->foreground.empty());
  EXPECT_TRUE(push->opened.empty());
  EXPECT_EQ(router().location(), "");
}

}  // namespace
}  // namespace morvane
