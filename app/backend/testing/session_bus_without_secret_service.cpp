/*
 * Runs a private dbus-daemon from a configuration in a temporary folder and points this process's
 * bus address variable at it. The constructor writes the file, starts the daemon, waits for the
 * address it prints and only then changes the environment. Each early return leaves the variable
 * untouched and isRunning() false. The destructor puts the old environment back and ends the
 * daemon.
 */
#include "app/backend/testing/session_bus_without_secret_service.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace morvane {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

// No service directories: nothing is started on demand, gnome-keyring
// included.
QByteArray busConfiguration(const QString& socketFolder) {
  // With "unix:dir=" the daemon picks the socket's name itself, so its address is known only once
  // it prints it.
  return QByteArrayLiteral(
             "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
             "<busconfig>\n"
             "  <type>session</type>\n"
             "  <listen>unix:dir=") +
         socketFolder.toUtf8() +
         QByteArrayLiteral(
             "</listen>\n"
             "  <auth>EXTERNAL</auth>\n"
             "  <policy context=\"default\">\n"
             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
             "    <allow eavesdrop=\"true\"/>\n"
             "    <allow own=\"*\"/>\n"
             "  </policy>\n"
             "</busconfig>\n");
}

}  // namespace

SessionBusWithoutSecretService::SessionBusWithoutSecretService()
    : previousAddress_(qgetenv(kAddressVariable)), hadAddress_(qEnvironmentVariableIsSet(kAddressVariable)) {
  if (!folder_.isValid()) return;
  const QString configPath = QDir(folder_.path()).filePath(QStringLiteral("bus.conf"));
  QFile config(configPath);
  if (!config.open(QIODevice::WriteOnly) || config.write(busConfiguration(folder_.path())) < 0) return;
  config.close();

  // "--nofork" keeps the daemon as this QProcess's own child, so that the destructor's kill
  // reaches it.
  daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
  const QDeadlineTimer deadline(10'000);
  // Data can arrive before the line is complete, hence the loop. It also ends when the daemon
  // could not start or has exited, and after ten seconds.
  while (!daemon_.canReadLine() && daemon_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    daemon_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  }
  if (!daemon_.canReadLine()) return;
  qputenv(kAddressVariable, daemon_.readLine().trimmed());
  running_ = true;
}

SessionBusWithoutSecretService::~SessionBusWithoutSecretService() {
  // A variable that was unset is removed again, not left behind as an empty one.
  if (hadAddress_) {
    qputenv(kAddressVariable, previousAddress_);
  } else {
    qunsetenv(kAddressVariable);
  }
  daemon_.kill();
  daemon_.waitForFinished();
}

}  // namespace morvane
