/*
 * Starts a dbus-daemon as a child process, reads the address it prints and connects to it;
 * address_ is set last, so it stays empty if any step fails.
 */
#include "toolkit/ui/platform/tests/private_session_bus.h"

#include <QDeadlineTimer>
#include <QUuid>

namespace toolkit::ui {

PrivateSessionBus::PrivateSessionBus() {
  daemon_.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
  const QDeadlineTimer deadline(10'000);
  // Ends on a full line, on the daemon's exit or after 10 seconds in all: each round waits only
  // for the time left.
  while (!daemon_.canReadLine() && daemon_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    daemon_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  }
  if (!daemon_.canReadLine()) return;
  const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
  // Qt keeps connections by name for the whole process, so a fresh UUID keeps two buses apart.
  connectionName_ = QStringLiteral("private-session-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  if (QDBusConnection::connectToBus(address, connectionName_).isConnected()) address_ = address;
}

PrivateSessionBus::~PrivateSessionBus() {
  if (!connectionName_.isEmpty()) QDBusConnection::disconnectFromBus(connectionName_);
  daemon_.kill();
  daemon_.waitForFinished();
}

}  // namespace toolkit::ui
