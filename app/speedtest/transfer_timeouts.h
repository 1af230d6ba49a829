#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

#include "app/speedtest/speed_client.h"

namespace morvane {

// The time limits of one request. The connect time-out runs until the
// connection carries the request (TLS included), the send time-out then
// until the request is sent, and the receive time-out from there, counted
// from the last piece of the answer. The caller's deadline is a precise
// cut-off, whether or not anything is arriving.
class TransferTimeouts : public QObject {
 public:
  // onEnd(Failed) at a time-out, onEnd(CutOff) at the deadline; at most once.
  TransferTimeouts(const SpeedClientOptions& options, std::chrono::milliseconds sendTimeout, QDeadlineTimer deadline,
                   std::function<void(TransferEnd)> onEnd, QObject* parent = nullptr);

  void connected();
  // The request starts over on a new connection.
  void reconnecting();
  void requestSent();
  void received();
  // The request ended by other means.
  void stop();

 private:
  enum class Stage { Connecting, Sending, Receiving, Stopped };

  void timedOut();
  void end(TransferEnd end);

  std::chrono::milliseconds connectTimeout_;
  std::chrono::milliseconds sendTimeout_;
  std::chrono::milliseconds receiveTimeout_;
  std::function<void(TransferEnd)> onEnd_;
  Stage stage_ = Stage::Connecting;
  QElapsedTimer sinceLastPiece_;
  QTimer timer_;
  QTimer cutOffTimer_;
};

}  // namespace morvane
