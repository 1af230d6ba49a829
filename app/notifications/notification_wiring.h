#pragma once

#include <QCoroTask>

#include "toolkit/plugins/local_notifications.h"
#include "toolkit/plugins/push_message.h"

namespace morvane {

// The one id of every chat notification, so that a new one replaces the last.
int chatNotificationId();

// Wires pushes and local notifications to the support chat, once at start:
// the local notifications with their tap callback, then the push listeners,
// then the push that started the app. The first failure ends it quietly.
QCoro::Task<> routeInitialNotification();

// A chat push while the app runs: the unread count goes up and a local
// notification shows, not awaited.
void onForegroundPush(const toolkit::PushMessage& message);
// A chat push the user opened: the chat opens.
void onPushOpened(const toolkit::PushMessage& message);
// A tap on a chat notification: the chat opens.
void onNotificationTap(const toolkit::NotificationResponse& response);
// Pushes "/support" on the app's router; any failure is ignored.
void openSupportFromNotification();

}  // namespace morvane
