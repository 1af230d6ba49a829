#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/plugins/testing/dbus_mock_service.h"

namespace toolkit {

// A desktop notification server as python3-dbusmock's notification_daemon
// template serves it, on a session bus of the test's own. It records every
// Notify call and answers with a new id unless one is to be replaced.
class NotificationServerStandIn {
 public:
  // One Notify call as the server received it.
  struct Notification {
    QString appName;
    uint replacesId = 0;
    QString summary;
    QString body;
    QStringList actions;
  };

  NotificationServerStandIn();

  bool isServing() const { return service_.isServing(); }
  QString errors() { return service_.errors(); }
  // The test process's connection to the server's bus.
  QDBusConnection connection() const { return service_.connection(); }

  // Every Notify call so far, in order; empty when the server cannot be asked.
  std::vector<Notification> notifications();
  // The user invokes the default action of the notification with `id`.
  bool invokeDefaultAction(uint id);

 private:
  DbusMockService service_;
};

}  // namespace toolkit
