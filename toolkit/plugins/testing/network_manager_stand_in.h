#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include "toolkit/ui/platform/tests/private_session_bus.h"

namespace toolkit {

// NetworkManager as python3-dbusmock's template serves it, on a bus of the
// test's own that stands for the system bus: point DBUS_SYSTEM_BUS_ADDRESS
// at address(). The manager starts with no active connection.
class NetworkManagerStandIn {
 public:
  NetworkManagerStandIn();
  ~NetworkManagerStandIn();
  NetworkManagerStandIn(const NetworkManagerStandIn&) = delete;
  NetworkManagerStandIn& operator=(const NetworkManagerStandIn&) = delete;

  // Whether the service owns its name on the bus.
  bool isServing() const { return serving_; }
  QString address() const { return bus_.address(); }
  QString errors() { return QString::fromUtf8(service_.readAllStandardError()); }

  // Replaces the manager's active connections with one of each type given,
  // in NetworkManager's words ("802-11-wireless", "802-3-ethernet", "gsm",
  // "vpn"...), and announces the change as NetworkManager does. False when a
  // call to the service failed.
  bool setActiveConnections(const QStringList& types);

  // Takes the service off the bus.
  void stop();

 private:
  bool callMock(const QStringList& arguments);

  ui::PrivateSessionBus bus_;
  QProcess service_;
  bool serving_ = false;
  int made_ = 0;
};

}  // namespace toolkit
