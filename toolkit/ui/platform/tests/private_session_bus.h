#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace toolkit::ui {

// A D-Bus session of the test's own, so that its services never meet those
// of another test running at the same time.
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool isRunning() const { return !address_.isEmpty(); }
  const QString& address() const { return address_; }
  // A connection of the test process to this bus.
  QDBusConnection connection() const { return QDBusConnection(connectionName_); }

 private:
  QProcess daemon_;
  QString address_;
  QString connectionName_;
};

}  // namespace toolkit::ui
