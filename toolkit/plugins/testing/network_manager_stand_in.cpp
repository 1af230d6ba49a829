/*
 * Plays NetworkManager for a test by steering the mock service over D-Bus. Each
 * setActiveConnections() call first adds one object per type, then points the manager's
 * ActiveConnections property at the new paths, so the list never names an object not yet made.
 */
#include "toolkit/plugins/testing/network_manager_stand_in.h"

namespace toolkit {

NetworkManagerStandIn::NetworkManagerStandIn()
    : service_(DbusMockService::BusKind::System, QStringLiteral("networkmanager"),
               QStringLiteral("org.freedesktop.NetworkManager")) {}

// The first element is the method and the rest its arguments, so the list must not be empty.
bool NetworkManagerStandIn::callMock(const QStringList& arguments) {
  return service_.call(QStringLiteral("/org/freedesktop"), arguments.constFirst(), arguments.mid(1));
}

bool NetworkManagerStandIn::setActiveConnections(const QStringList& types) {
  QStringList paths;
  for (const QString& type : types) {
    // The counter is never reset: after a call with two types, the next call starts at 3 and meets
    // no path already taken.
    const QString path = QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/%1").arg(++made_);
    const QString properties = QStringLiteral("{'Type': <'%1'>, 'State': <uint32 2>}").arg(type);
    if (!callMock({QStringLiteral("org.freedesktop.DBus.Mock.AddObject"), path,
                   QStringLiteral("org.freedesktop.NetworkManager.Connection.Active"), properties,
                   QStringLiteral("@a(ssss) []")})) {
      return false;
    }
    paths << QStringLiteral("'%1'").arg(path);
  }
  // The @ao annotation gives an empty list its type, which GVariant could not infer from [] alone.
  const QString list = QStringLiteral("<@ao [%1]>").arg(paths.join(QStringLiteral(", ")));
  return callMock({QStringLiteral("org.freedesktop.DBus.Mock.SetProperty"),
                   QStringLiteral("/org/freedesktop/NetworkManager"), QStringLiteral("org.freedesktop.NetworkManager"),
                   QStringLiteral("ActiveConnections"), list});
}

}  // namespace toolkit
