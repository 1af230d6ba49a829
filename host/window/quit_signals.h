#pragma once

#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>

namespace morvane::host {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit: the handler only
// writes a byte to a socket pair, and the event loop, woken by it, calls
// `quit`. One at a time per process; the handlers before it come back when
// it goes.
class QuitSignals {
 public:
  explicit QuitSignals(std::function<void()> quit);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // False when the socket pair or a handler could not be set up: the
  // signals then end the program as they would without us.
  bool installed() const { return installed_; }

 private:
  void Drain();

  std::function<void()> quit_;
  int fds_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_[3] = {};
  bool installed_ = false;
};

}  // namespace morvane::host
