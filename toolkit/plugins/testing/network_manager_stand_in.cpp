#include "toolkit/plugins/testing/network_manager_stand_in.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QProcessEnvironment>

namespace toolkit {
namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");

QProcessEnvironment withSystemBus(const QString& address) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
  return environment;
}

}  // namespace

NetworkManagerStandIn::NetworkManagerStandIn() {
  if (!bus_.isRunning()) return;
  service_.setProcessEnvironment(withSystemBus(bus_.address()));
  // Debian's own interpreter: it is the one with python3-dbusmock.
  service_.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                  QStringLiteral("--template"), QStringLiteral("networkmanager")});
  // The service says nothing when it is ready: it owns its name then.
  const QDeadlineTimer deadline(20'000);
  QDBusConnectionInterface* names = bus_.connection().interface();
  while (service_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    if (names->isServiceRegistered(kService)) {
      serving_ = true;
      return;
    }
    service_.waitForFinished(25);
  }
}

NetworkManagerStandIn::~NetworkManagerStandIn() { stop(); }

void NetworkManagerStandIn::stop() {
  if (service_.state() == QProcess::NotRunning) return;
  service_.terminate();
  if (!service_.waitForFinished(5'000)) {
    service_.kill();
    service_.waitForFinished();
  }
  serving_ = false;
}

bool NetworkManagerStandIn::callMock(const QStringList& arguments) {
  QProcess call;
  call.setProcessEnvironment(withSystemBus(bus_.address()));
  call.start(QStringLiteral("gdbus"), QStringList{QStringLiteral("call"), QStringLiteral("--system"),
                                                  QStringLiteral("--dest"), kService,
                                                  QStringLiteral("--object-path"), QStringLiteral("/org/freedesktop"),
                                                  QStringLiteral("--method")} +
                                          arguments);
  return call.waitForFinished(20'000) && call.exitStatus() == QProcess::NormalExit && call.exitCode() == 0;
}

bool NetworkManagerStandIn::setActiveConnections(const QStringList& types) {
  QStringList paths;
  for (const QString& type : types) {
    const QString path = QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/%1").arg(++made_);
    const QString properties = QStringLiteral("{'Type': <'%1'>, 'State': <uint32 2>}").arg(type);
    if (!callMock({QStringLiteral("org.freedesktop.DBus.Mock.AddObject"), path,
                   QStringLiteral("org.freedesktop.NetworkManager.Connection.Active"), properties,
                   QStringLiteral("@a(ssss) []")})) {
      return false;
    }
    paths << QStringLiteral("'%1'").arg(path);
  }
  const QString list = QStringLiteral("<@ao [%1]>").arg(paths.join(QStringLiteral(", ")));
  return callMock({QStringLiteral("org.freedesktop.DBus.Mock.SetProperty"),
                   QStringLiteral("/org/freedesktop/NetworkManager"), QStringLiteral("org.freedesktop.NetworkManager"),
                   QStringLiteral("ActiveConnections"), list});
}

}  // namespace toolkit
