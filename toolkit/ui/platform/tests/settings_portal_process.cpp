/*
 * Runs the portal script in a Python child process on the given bus and steers it from the test.
 * The constructor blocks until the script prints a line, exits or 10 seconds pass, so isServing()
 * is settled once it returns. Later changes travel over D-Bus, not through the process's pipes.
 */
#include "toolkit/ui/platform/tests/settings_portal_process.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcessEnvironment>

namespace toolkit::ui {

SettingsPortalProcess::SettingsPortalProcess(const QString& busAddress, const QList<Value>& values,
                                             Answers answers) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Only the child's copy of the environment changes; the test process keeps its own session bus
  // address.
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
  process_.setProcessEnvironment(environment);
  QStringList arguments{QStringLiteral(MORVANE_SETTINGS_PORTAL_SCRIPT)};
  if (answers == Answers::Never) arguments << QStringLiteral("--hang");
  // Each value becomes three arguments in a row, after the optional flag.
  for (const Value& value : values) arguments << value.nameSpace << value.key << value.text;
  // Debian's own interpreter: it is the one with python3-gi.
  process_.start(QStringLiteral("/usr/bin/python3"), arguments);
  const QDeadlineTimer deadline(10'000);
  while (!process_.canReadLine() && process_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  }
  // trimmed() drops the line break; any other first line, or none, counts as not serving.
  serving_ = process_.canReadLine() && process_.readLine().trimmed() == "ready";
}

SettingsPortalProcess::~SettingsPortalProcess() {
  process_.closeWriteChannel();
  // With its input closed the script has 5 seconds to end by itself before it is killed.
  if (!process_.waitForFinished(5'000)) {
    process_.kill();
    process_.waitForFinished();
  }
}

bool SettingsPortalProcess::change(const QDBusConnection& bus, const QString& nameSpace, const QString& key,
                                   const QVariant& value) {
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                     QStringLiteral("/org/freedesktop/portal/desktop"),
                                                     QStringLiteral("org.morvane.test.PortalControl"),
                                                     QStringLiteral("Change"));
  // The QDBusVariant makes the value travel as a D-Bus variant; a bare QVariant would be sent as
  // the type it holds.
  call << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
  return bus.call(call).type() == QDBusMessage::ReplyMessage;
}

}  // namespace toolkit::ui
