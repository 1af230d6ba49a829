/*
 * Runs a python3-dbusmock template as a child process on a private bus. The constructor blocks
 * until the service's name is on the bus, the child ends or 20 seconds pass, and only the first
 * outcome sets the flag behind isServing(). After that, call() drives the mock through a gdbus
 * process of its own, and stop(), which the destructor also runs, ends the child.
 */
#include "toolkit/plugins/testing/dbus_mock_service.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QProcessEnvironment>

namespace toolkit {

DbusMockService::DbusMockService(BusKind kind, const QString& templateName, const QString& serviceName)
    : serviceName_(serviceName) {
  if (!bus_.isRunning()) return;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const bool system = kind == BusKind::System;
  // Only the child's environment changes: even with --system it joins the private bus.
  environment.insert(system ? QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS") : QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     bus_.address());
  service_.setProcessEnvironment(environment);
  // Debian's own interpreter: it is the one with python3-dbusmock.
  service_.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                  system ? QStringLiteral("--system") : QStringLiteral("--session"), QStringLiteral("--template"),
                  templateName});
  // The service says nothing when it is ready: it owns its name then.
  const QDeadlineTimer deadline(20'000);
  QDBusConnectionInterface* names = bus_.connection().interface();
  while (service_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    if (names->isServiceRegistered(serviceName_)) {
      serving_ = true;
      return;
    }
    // Also the pause between polls: it returns after 25 ms, or sooner if the child exits, which
    // ends the loop.
    service_.waitForFinished(25);
  }
}

DbusMockService::~DbusMockService() { stop(); }

void DbusMockService::stop() {
  if (service_.state() == QProcess::NotRunning) return;
  service_.terminate();
  if (!service_.waitForFinished(5'000)) {
    service_.kill();
    service_.waitForFinished();
  }
  serving_ = false;
}

bool DbusMockService::call(const QString& objectPath, const QString& method, const QStringList& arguments) {
  QProcess call;
  // No shell is involved, so the quotes in GVariant text reach gdbus unchanged.
  call.start(QStringLiteral("gdbus"), QStringList{QStringLiteral("call"), QStringLiteral("--address"), bus_.address(),
                                                  QStringLiteral("--dest"), serviceName_,
                                                  QStringLiteral("--object-path"), objectPath,
                                                  QStringLiteral("--method"), method} +
                                          arguments);
  return call.waitForFinished(20'000) && call.exitStatus() == QProcess::NormalExit && call.exitCode() == 0;
}

}  // namespace toolkit
