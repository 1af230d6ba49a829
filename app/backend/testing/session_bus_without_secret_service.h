#pragma once

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

namespace morvane {

// A D-Bus session bus of the test's own on which no service runs and none
// can be started, so the platform's credential store has no Secret Service
// to talk to. It becomes this process's session bus: make it before anything
// in the process has used the session bus, and keep it while the process
// runs code that may (connections to a bus are made once and kept).
class SessionBusWithoutSecretService {
 public:
  SessionBusWithoutSecretService();
  ~SessionBusWithoutSecretService();
  SessionBusWithoutSecretService(const SessionBusWithoutSecretService&) = delete;
  SessionBusWithoutSecretService& operator=(const SessionBusWithoutSecretService&) = delete;

  bool isRunning() const { return running_; }

 private:
  QTemporaryDir folder_;
  QProcess daemon_;
  QByteArray previousAddress_;
  bool hadAddress_ = false;
  bool running_ = false;
};

}  // namespace morvane
