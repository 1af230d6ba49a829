/*
 * Carries a signal out of handler context into the Qt event loop. The handler and the object share
 * only writeEnd, which also marks that an instance is active. Construction sets up the sockets and
 * the notifier before the handlers; destruction puts the old handlers back before it closes the
 * sockets.
 */
#include "host/window/quit_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace morvane::host {

namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGINT, SIGHUP};

// The write end, for the handler: a plain int, set before any handler runs.
volatile sig_atomic_t writeEnd = -1;

void OnQuitSignal(int) {
  // The handler can interrupt code between a failed call and its look at errno, which write may
  // change.
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up; nothing is lost.
  [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
  errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> quit) : quit_(std::move(quit)) {
  // A second instance keeps fds_ at -1, so installed() stays false and its destructor does
  // nothing.
  if (writeEnd != -1) return;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_) != 0) return;
  writeEnd = fds_[1];
  notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });

  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  installed_ = true;
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
    if (sigaction(kQuitSignals[i], &action, &previous_[i]) != 0) installed_ = false;
  }
}

QuitSignals::~QuitSignals() {
  if (fds_[1] < 0) return;
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &previous_[i], nullptr);
  notifier_.reset();
  writeEnd = -1;
  close(fds_[0]);
  close(fds_[1]);
}

// Reads until the non-blocking socket is empty, so several signals waiting together make one quit_
// call.
void QuitSignals::Drain() {
  char bytes[16];
  bool signalled = false;
  while (read(fds_[0], bytes, sizeof bytes) > 0) signalled = true;
  if (signalled && quit_) quit_();
}

}  // namespace morvane::host
