#pragma once

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <vector>

namespace toolkit {

// A kind of network connection the computer has up.
enum class ConnectivityKind { Wifi, Ethernet, Mobile, Other };

// Each kind once, in the order above; empty: no connection.
using ConnectivityKinds = std::vector<ConnectivityKind>;

// The platform's view of the computer's network connections: the kinds
// present now, and a notification whenever they change.
class Connectivity : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Empty when the platform cannot tell.
  virtual QCoro::Task<ConnectivityKinds> checkConnectivity() = 0;

 signals:
  void changed(const toolkit::ConnectivityKinds& kinds);
};

// This platform's watcher, watching from now on until it is destroyed.
// Linux: NetworkManager on the system bus (the one DBUS_SYSTEM_BUS_ADDRESS
// names when it is set); without NetworkManager, no kinds and no changes.
std::unique_ptr<Connectivity> watchPlatformConnectivity();

}  // namespace toolkit
