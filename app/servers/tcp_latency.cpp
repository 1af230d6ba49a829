#include "app/servers/tcp_latency.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <coroutine>

namespace morvane {
namespace {

bool settled(QAbstractSocket::SocketState state) {
  return state == QAbstractSocket::ConnectedState || state == QAbstractSocket::UnconnectedState;
}

// Awaits the socket being connected or unconnected again, and gives that
// state with the stopwatch's reading at that moment. The coroutine goes on
// from the event loop, never inside the socket's own signal, so it may
// destroy the socket then; and it is resumed once, however often the state
// changes meanwhile.
class SocketSettled {
 public:
  struct Result {
    QAbstractSocket::SocketState state;
    qint64 elapsedMs;
  };

  SocketSettled(QAbstractSocket& socket, const QElapsedTimer& stopwatch) : socket_(socket), stopwatch_(stopwatch) {}

  bool await_ready() {
    result_ = {socket_.state(), stopwatch_.elapsed()};
    return settled(result_.state);
  }

  void await_suspend(std::coroutine_handle<> waiter) {
    connection_ = QObject::connect(&socket_, &QAbstractSocket::stateChanged, &socket_,
                                   [this, waiter](QAbstractSocket::SocketState state) {
                                     if (!settled(state)) return;
                                     result_ = {state, stopwatch_.elapsed()};
                                     QObject::disconnect(connection_);
                                     QMetaObject::invokeMethod(
                                         &socket_, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
                                   });
  }

  Result await_resume() const { return result_; }

 private:
  QAbstractSocket& socket_;
  const QElapsedTimer& stopwatch_;
  QMetaObject::Connection connection_;
  Result result_{};
};

}  // namespace

QCoro::Task<std::optional<int>> measureTcpLatency(QString host, int port) {
  if (port < 1 || port > 65535) co_return std::nullopt;

  QElapsedTimer stopwatch;
  stopwatch.start();
  QTcpSocket socket;
  // Precise: a coarse timer may fire early and cut a slow connect short.
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::PreciseTimer);
  QObject::connect(&deadline, &QTimer::timeout, &socket, &QAbstractSocket::abort);
  deadline.start(kTcpConnectTimeout);

  // Looking up, then connecting; a failure or the deadline ends unconnected.
  socket.connectToHost(host, static_cast<quint16>(port));
  const SocketSettled::Result result = co_await SocketSettled(socket, stopwatch);
  // Leaving closes the socket; nothing was written to it.
  if (result.state != QAbstractSocket::ConnectedState) co_return std::nullopt;
  co_return static_cast<int>(result.elapsedMs);
}

}  // namespace morvane
