/*
 * Leads chat pushes to the support chat. At start the wiring sets up local notifications and then
 * the push listeners. From then on a push received in the foreground raises the unread count and
 * shows a notification, while a tap, an opened push or the push that started the app ends in
 * openSupportFromNotification(). Pushes of other types are dropped.
 */
#include "app/notifications/notification_wiring.h"

#include <cstdint>
#include <string_view>

#include "app/notifications/unread_chat_count.h"
#include "app/shell/app_router.h"
#include "app/shell/service_locator.h"
#include "app/shell/state/spawn_detached.h"
#include "toolkit/plugins/push_messaging.h"

namespace morvane {
namespace {

// Serves both as the payload of the notifications shown here and as what onNotificationTap()
// compares, so the two must stay the same.
const QString kChat = QStringLiteral("chat");

bool isChatPush(const toolkit::PushMessage& message) {
  const auto type = message.data.find("type");
  return type != message.data.end() && type->second == "chat";
}

// A fixed number from the text "chat": FNV-1a, kept positive.
constexpr int idOf(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<int>(hash & 0x7fffffffu);
}

// Runs detached, so nobody awaits its failure and it is caught here. The pointer is taken by
// value: the coroutine's own copy keeps the router alive while the push is pending.
QCoro::Task<> pushSupport(std::shared_ptr<toolkit::ui::Router> router) {
  try {
    co_await router->push(QStringLiteral("/support"));
  } catch (...) {
  }
}

}  // namespace

int chatNotificationId() { return idOf("chat"); }

QCoro::Task<> routeInitialNotification() {
  try {
    // Comes first: if it throws, the listeners below are not registered, so no push tries to show
    // a notification that was not set up.
    co_await toolkit::localNotifications().initialize(
        {.appName = QStringLiteral("Morvane VPN"), .appIdentity = QStringLiteral("com.morvane.vpn")},
        onNotificationTap);
    // No permission is asked for: the desktop shows notifications without one.
    toolkit::PushMessaging& push = toolkit::pushMessaging();
    push.listenToForegroundMessages(onForegroundPush);
    push.listenToOpenedMessages(onPushOpened);
    const std::optional<toolkit::PushMessage> initial = co_await push.initialMessage();
    if (initial && isChatPush(*initial)) openSupportFromNotification();
  } catch (...) {
    // The app runs on without what was not set up.
  }
}

void onForegroundPush(const toolkit::PushMessage& message) {
  if (!isChatPush(message)) return;
  UnreadChatCount& count = UnreadChatCount::instance();
  // Raised before the notification is started, so the push counts however the show ends.
  count.setValue(count.value() + 1);
  spawnDetached(toolkit::localNotifications().show(chatNotificationId(), QStringLiteral("Support"),
                                                   QStringLiteral("You have a new reply from support."), kChat));
}

void onPushOpened(const toolkit::PushMessage& message) {
  if (isChatPush(message)) openSupportFromNotification();
}

void onNotificationTap(const toolkit::NotificationResponse& response) {
  if (response.payload == kChat) openSupportFromNotification();
}

void openSupportFromNotification() {
  try {
    // This try covers the lookup of the router, for example when none is registered; pushSupport()
    // handles failures of the navigation itself.
    const std::shared_ptr<AppRouter> appRouter = serviceLocator().get<AppRouter>();
    spawnDetached(pushSupport(appRouter->router()));
  } catch (...) {
  }
}

}  // namespace morvane
