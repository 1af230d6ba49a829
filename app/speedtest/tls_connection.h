#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/speedtest/tls_client_context.h"

using SSL = struct ssl_st;

namespace morvane {

// A TLS client connection on the calling thread's event loop, straight over
// a non-blocking socket: the kernel's bytes are decrypted where OpenSSL
// reads them and handed on in large pieces, with no buffering between.
// The peer's chain and the host name (or address) are checked; any fault
// fails the connection. No callback comes after close().
class TlsConnection : public QObject {
 public:
  struct Handlers {
    std::function<void()> encrypted;
    std::function<void()> sent;  // everything given to send() is written
    std::function<void(std::string_view)> received;
    std::function<void()> closedByPeer;
    std::function<void()> failed;
  };

  TlsConnection(std::shared_ptr<TlsClientContext> context, Handlers handlers);
  ~TlsConnection() override;
  TlsConnection(const TlsConnection&) = delete;
  TlsConnection& operator=(const TlsConnection&) = delete;

  // The next request's handlers, on a connection kept for reuse.
  void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

  void open(const QString& host, quint16 port);
  bool isOpen() const { return state_ == State::Open; }
  const QString& host() const { return host_; }
  quint16 port() const { return port_; }
  // Written once the connection is encrypted.
  void send(QByteArray bytes);
  // While paused nothing more is read: what the server sends waits in the
  // socket for the next reader.
  void pauseReading();
  void resumeReading();
  void close();

 private:
  enum class State { Idle, Resolving, Connecting, Handshaking, Open, Closed };

  void resolved(QList<QHostAddress> addresses);
  void connectNext();
  void writable();
  void readable();
  void startTls();
  void handshake();
  void flush();
  void readPieces();
  void readLater();
  void watch(bool read, bool write);
  // Turns an OpenSSL result into waiting for the socket; false on a fault.
  bool waitFor(int sslError);
  void fail();
  void release();

  std::shared_ptr<TlsClientContext> context_;
  Handlers handlers_;
  State state_ = State::Idle;
  QString host_;
  quint16 port_ = 0;
  QList<QHostAddress> addresses_;
  int descriptor_ = -1;
  SSL* ssl_ = nullptr;
  // Children, let go of later: one may be emitting right now.
  QSocketNotifier* readNotifier_ = nullptr;
  QSocketNotifier* writeNotifier_ = nullptr;
  QByteArray outgoing_;
  qsizetype outgoingSent_ = 0;
  bool paused_ = false;
  std::vector<char> buffer_;
};

}  // namespace morvane
