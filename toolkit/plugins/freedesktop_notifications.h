#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include "toolkit/plugins/local_notifications.h"

namespace toolkit {

// Local notifications through the desktop's notification server
// (org.freedesktop.Notifications on the session bus). Every notification
// carries a default action: invoking it counts as a tap with the
// notification's payload. A notification shown under an id already in use
// passes the server's id of the earlier one as replaces_id, so the server
// replaces it in place.
class FreedesktopNotifications final : public QObject, public LocalNotifications {
  Q_OBJECT

 public:
  explicit FreedesktopNotifications(QDBusConnection bus, QObject* parent = nullptr);
  ~FreedesktopNotifications() override;

  // Asks the server for its capabilities: there must be one that answers.
  QCoro::Task<> initialize(LocalNotificationSettings settings, NotificationTapHandler onTap) override;
  QCoro::Task<> show(int id, QString title, QString body, QString payload) override;

 private slots:
  void onActionInvoked(uint serverId, const QString& actionKey);
  void onNotificationClosed(uint serverId, uint reason);

 private:
  QDBusConnection bus_;
  bool initialized_ = false;
  LocalNotificationSettings settings_;
  NotificationTapHandler onTap_;
  // The server's id of the notification last shown under each of our ids.
  QHash<int, uint> serverIds_;
  QHash<uint, QString> payloads_;
};

}  // namespace toolkit
