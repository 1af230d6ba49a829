#pragma once

#include <QString>
#include <QStringList>

#include "toolkit/plugins/testing/dbus_mock_service.h"

namespace toolkit {

// NetworkManager as python3-dbusmock's template serves it, on a bus of the
// test's own that stands for the system bus: point DBUS_SYSTEM_BUS_ADDRESS
// at address(). The manager starts with no active connection.
class NetworkManagerStandIn {
 public:
  NetworkManagerStandIn();

  // Whether the service owns its name on the bus.
  bool isServing() const { return service_.isServing(); }
  QString address() const { return service_.address(); }
  QString errors() { return service_.errors(); }

  // Replaces the manager's active connections with one of each type given,
  // in NetworkManager's words ("802-11-wireless", "802-3-ethernet", "gsm",
  // "vpn"...), and announces the change as NetworkManager does. False when a
  // call to the service failed.
  bool setActiveConnections(const QStringList& types);

  // Takes the service off the bus.
  void stop() { service_.stop(); }

 private:
  bool callMock(const QStringList& arguments);

  DbusMockService service_;
  int made_ = 0;
};

}  // namespace toolkit
