#include "app/speedtest/transfer_timeouts.h"

namespace morvane {

TransferTimeouts::TransferTimeouts(const SpeedClientOptions& options, std::chrono::milliseconds sendTimeout,
                                   QDeadlineTimer deadline, std::function<void(TransferEnd)> onEnd, QObject* parent)
    : QObject(parent),
      connectTimeout_(options.connectTimeout),
      sendTimeout_(sendTimeout), receiveTimeout_(options.receiveTimeout), onEnd_(std::move(onEnd)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TransferTimeouts::timedOut);
  timer_.start(connectTimeout_);
  if (!deadline.isForever()) {
    cutOffTimer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the cut-off is a measured time.
    cutOffTimer_.setTimerType(Qt::PreciseTimer);
    connect(&cutOffTimer_, &QTimer::timeout, this, [this] { end(TransferEnd::CutOff); });
    cutOffTimer_.start(std::chrono::milliseconds(deadline.remainingTime()));
  }
}

void TransferTimeouts::connected() {
  if (stage_ != Stage::Connecting) return;
  stage_ = Stage::Sending;
  timer_.start(sendTimeout_);
}

void TransferTimeouts::reconnecting() {
  if (stage_ == Stage::Stopped) return;
  stage_ = Stage::Connecting;
  timer_.start(connectTimeout_);
}

void TransferTimeouts::requestSent() {
  if (stage_ == Stage::Receiving || stage_ == Stage::Stopped) return;
  stage_ = Stage::Receiving;
  sinceLastPiece_.start();
  timer_.start(receiveTimeout_);
}

// Pieces come thousands of times a second: restarting the timer for each
// would re-register it every time, so the time-out checks the clock.
void TransferTimeouts::received() {
  requestSent();
  sinceLastPiece_.restart();
}

void TransferTimeouts::stop() {
  stage_ = Stage::Stopped;
  timer_.stop();
  cutOffTimer_.stop();
}

void TransferTimeouts::timedOut() {
  if (stage_ == Stage::Receiving) {
    const std::chrono::milliseconds quiet(sinceLastPiece_.elapsed());
    if (quiet < receiveTimeout_) {
      timer_.start(receiveTimeout_ - quiet);
      return;
    }
  }
  end(TransferEnd::Failed);
}

void TransferTimeouts::end(TransferEnd end) {
  if (stage_ == Stage::Stopped) return;
  stop();
  onEnd_(end);
}

}  // namespace morvane
