#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "toolkit/ui/platform/tests/private_session_bus.h"

namespace toolkit {

// One of python3-dbusmock's templates serving on a bus of the test's own,
// which stands for the session bus or, for a system service, the system bus.
class DbusMockService {
 public:
  enum class BusKind { Session, System };

  DbusMockService(BusKind kind, const QString& templateName, const QString& serviceName);
  ~DbusMockService();
  DbusMockService(const DbusMockService&) = delete;
  DbusMockService& operator=(const DbusMockService&) = delete;

  // Whether the service owns its name on the bus.
  bool isServing() const { return serving_; }
  QString address() const { return bus_.address(); }
  // The test process's own connection to the bus.
  QDBusConnection connection() const { return bus_.connection(); }
  QString errors() { return QString::fromUtf8(service_.readAllStandardError()); }

  // `gdbus call` of `method` on the service's object at `objectPath`, the
  // arguments in GVariant text form; false when the call failed.
  bool call(const QString& objectPath, const QString& method, const QStringList& arguments);

  // Takes the service off the bus.
  void stop();

 private:
  ui::PrivateSessionBus bus_;
  QString serviceName_;
  QProcess service_;
  bool serving_ = false;
};

}  // namespace toolkit
