/*
 * Drives one TLS client connection as a state machine. open() leads through lookup, TCP connect
 * and handshake to the Open state, where flush() writes the queued bytes and readPieces() hands on
 * decrypted ones. The two socket notifiers wake it through readable() and writable(); when OpenSSL
 * cannot go on, waitFor() picks which of them to arm or reports a fault. Handlers may close or
 * pause the connection from inside a callback, so the code looks at the state again before it
 * touches the socket or OpenSSL afterwards.
 */
#include "app/speedtest/tls_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHostInfo>
#include <cerrno>
#include <cstring>

#include "app/speedtest/socket_bio.h"

namespace morvane {
namespace {

// One delivery gathers several records; a turn of the event loop comes
// after every few of them (about a millisecond at 4 Gbit/s), so a fast
// link never starves the window's frames.
constexpr std::size_t kPieceBytes = 256 * 1024;
constexpr int kPiecesPerTurn = 4;

// Fills storage for the address's family and returns the length connect() needs. Qt gives an IPv4
// address as a number in host order, so it is swapped like the port; IPv6 bytes are already in
// network order and are copied as they stand.
socklen_t socketAddress(const QHostAddress& address, quint16 port, sockaddr_storage& storage) {
  std::memset(&storage, 0, sizeof storage);
  if (address.protocol() == QAbstractSocket::IPv4Protocol) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    v4->sin_addr.s_addr = htonl(address.toIPv4Address());
    return sizeof(sockaddr_in);
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
  v6->sin6_family = AF_INET6;
  v6->sin6_port = htons(port);
  const Q_IPV6ADDR bytes = address.toIPv6Address();
  std::memcpy(&v6->sin6_addr, bytes.c, sizeof bytes.c);
  v6->sin6_scope_id = address.scopeId().toUInt();
  return sizeof(sockaddr_in6);
}

}  // namespace

TlsConnection::TlsConnection(std::shared_ptr<TlsClientContext> context, Handlers handlers)
    : context_(std::move(context)), handlers_(std::move(handlers)) {}

TlsConnection::~TlsConnection() { release(); }

void TlsConnection::open(const QString& host, quint16 port) {
  // One object opens once: after close() or a failure the state is Closed, not Idle, and a second
  // open() does nothing.
  if (state_ != State::Idle) return;
  host_ = host;
  port_ = port;
  state_ = State::Resolving;
  if (!context_) {
    fail();
    return;
  }
  const QHostAddress literal(host);
  if (!literal.isNull()) {
    resolved({literal});
    return;
  }
  // Passing this as context drops the answer if the connection is destroyed first, and the state
  // check drops it after close(). A failed lookup becomes an empty list, which connectNext() turns
  // into fail().
  QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
    if (state_ == State::Resolving) resolved(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>{});
  });
}

void TlsConnection::send(QByteArray bytes) {
  // Before the handshake ends the bytes only gather here; handshake() flushes them once the state
  // is Open.
  outgoing_ += bytes;
  if (state_ == State::Open) flush();
}

void TlsConnection::pauseReading() {
  paused_ = true;
  if (readNotifier_) readNotifier_->setEnabled(false);
}

void TlsConnection::resumeReading() {
  if (!paused_) return;
  paused_ = false;
  if (state_ != State::Open) return;
  if (readNotifier_) readNotifier_->setEnabled(true);
  // OpenSSL may already hold decrypted bytes the socket will not wake us for.
  readLater();
}

void TlsConnection::close() {
  // Unlike fail(), this calls no handler.
  state_ = State::Closed;
  release();
}

void TlsConnection::resolved(QList<QHostAddress> addresses) {
  addresses_ = std::move(addresses);
  connectNext();
}

// Tries the addresses in turn, as a lookup gives them.
void TlsConnection::connectNext() {
  // Lets go of the socket of the address tried before; on the first try there is nothing to
  // release.
  release();
  state_ = State::Connecting;
  while (!addresses_.isEmpty()) {
    sockaddr_storage address;
    const socklen_t length = socketAddress(addresses_.takeFirst(), port_, address);
    descriptor_ = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) continue;
    readNotifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
    writeNotifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Write, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &TlsConnection::readable);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &TlsConnection::writable);
    if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      startTls();
      return;
    }
    if (errno == EINPROGRESS) {
      // A non-blocking connect reports its end, good or bad, by the socket becoming writable.
      watch(false, true);
      return;
    }
    release();
  }
  fail();
}

void TlsConnection::writable() {
  switch (state_) {
    case State::Connecting: {
      // SO_ERROR holds the outcome of the connect. A refused address, for example, moves on to the
      // next one; after TCP stands, a TLS fault fails the whole connection instead.
      int error = 0;
      socklen_t length = sizeof error;
      if (::getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        connectNext();
      } else {
        startTls();
      }
      return;
    }
    case State::Handshaking:
      handshake();
      return;
    case State::Open:
      flush();
      // Either direction of TLS may have been waiting for writability, so reading is tried too,
      // unless the sent handler closed the connection and ssl_ is gone.
      if (state_ == State::Open) readPieces();
      return;
    default:
      return;
  }
}

void TlsConnection::readable() {
  if (state_ == State::Handshaking) {
    handshake();
  } else if (state_ == State::Open) {
    readPieces();
    if (state_ == State::Open) flush();
  }
}

void TlsConnection::startTls() {
  state_ = State::Handshaking;
  ssl_ = SSL_new(context_->get());
  BIO* bio = ssl_ != nullptr ? newSocketBio(descriptor_) : nullptr;
  if (bio == nullptr) {
    fail();
    return;
  }
  // ssl_ owns the BIO from here on, and SSL_free() in release() frees both.
  SSL_set_bio(ssl_, bio, bio);
  const QByteArray name = host_.toUtf8();
  const QHostAddress literal(host_);
  // The certificate must name the URL's host: its DNS name, or its address.
  const bool named = literal.isNull()
                         ? SSL_set_tlsext_host_name(ssl_, name.constData()) == 1 && SSL_set1_host(ssl_, name.constData()) == 1
                         : X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), name.constData()) == 1;
  if (!named) {
    fail();
    return;
  }
  SSL_set_connect_state(ssl_);
  handshake();
}

void TlsConnection::handshake() {
  // Called again at each wake-up until it returns 1; OpenSSL keeps the progress in ssl_.
  const int result = SSL_connect(ssl_);
  if (result != 1) {
    if (!waitFor(SSL_get_error(ssl_, result))) fail();
    return;
  }
  // The verify result is also X509_V_OK when the peer sent no certificate, so its presence is
  // asked for separately.
  if (SSL_get_verify_result(ssl_) != X509_V_OK || SSL_get0_peer_certificate(ssl_) == nullptr) {
    fail();
    return;
  }
  state_ = State::Open;
  // Write wake-ups go off, as an idle socket is nearly always writable and would wake the loop
  // without end.
  watch(!paused_, false);
  handlers_.encrypted();
  if (state_ == State::Open) flush();
}

void TlsConnection::flush() {
  while (outgoingSent_ < outgoing_.size()) {
    std::size_t written = 0;
    const int result = SSL_write_ex(ssl_, outgoing_.constData() + outgoingSent_,
                                    std::size_t(outgoing_.size() - outgoingSent_), &written);
    if (result != 1) {
      if (!waitFor(SSL_get_error(ssl_, result))) fail();
      return;
    }
    outgoingSent_ += qsizetype(written);
    if (outgoingSent_ == outgoing_.size()) {
      // Emptied before the handler runs, so a send() from inside it starts a fresh buffer at
      // offset 0.
      outgoing_.clear();
      outgoingSent_ = 0;
      watch(!paused_, false);
      handlers_.sent();
      return;
    }
  }
}

// Decrypts what the socket holds into large pieces and hands each on. After
// a few pieces the rest waits for the next turn of the event loop, also
// when OpenSSL already holds it and the socket would not wake us.
void TlsConnection::readPieces() {
  if (paused_) return;
  if (buffer_.empty()) buffer_.resize(kPieceBytes);
  for (int piece = 0; piece < kPiecesPerTurn; ++piece) {
    std::size_t filled = 0;
    int error = SSL_ERROR_NONE;
    // One read yields at most one TLS record of up to 16 KiB, so a full 256 KiB piece takes at
    // least 16 reads.
    while (filled < buffer_.size()) {
      std::size_t got = 0;
      const int result = SSL_read_ex(ssl_, buffer_.data() + filled, buffer_.size() - filled, &got);
      if (result != 1) {
        error = SSL_get_error(ssl_, result);
        break;
      }
      filled += got;
    }
    // Bytes read before an error are delivered before the error is acted on. The view points into
    // buffer_, which the next piece overwrites, so it holds only during the call.
    if (filled > 0) {
      handlers_.received(std::string_view(buffer_.data(), filled));
      if (state_ != State::Open || paused_) return;
    }
    if (error == SSL_ERROR_ZERO_RETURN) {
      state_ = State::Closed;
      release();
      handlers_.closedByPeer();
      return;
    }
    // SSL_ERROR_WANT_READ is the usual way out: the socket is drained and the read notifier takes
    // over.
    if (error != SSL_ERROR_NONE) {
      if (!waitFor(error)) fail();
      return;
    }
  }
  readLater();
}

void TlsConnection::readLater() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The connection may have been closed or paused between queueing and this turn.
        if (state_ == State::Open && !paused_) readPieces();
      },
      Qt::QueuedConnection);
}

void TlsConnection::watch(bool read, bool write) {
  if (readNotifier_) readNotifier_->setEnabled(read);
  if (writeNotifier_) writeNotifier_->setEnabled(write);
}

bool TlsConnection::waitFor(int sslError) {
  if (sslError == SSL_ERROR_WANT_READ) {
    // A send still waiting keeps its wake-up. A request queued before the
    // handshake ends does not: the socket stays writable all along, and
    // its wake-ups would spin until the server answers.
    watch(!paused_, state_ == State::Open && outgoingSent_ < outgoing_.size() && writeNotifier_->isEnabled());
    return true;
  }
  if (sslError == SSL_ERROR_WANT_WRITE) {
    // During the handshake only writability matters; once Open, arriving data may wake it as well.
    watch(state_ == State::Open && !paused_, true);
    return true;
  }
  return false;
}

void TlsConnection::fail() {
  if (state_ == State::Closed) return;
  // Set before the handler runs, so failed() is called once at most and sees a closed connection.
  state_ = State::Closed;
  release();
  handlers_.failed();
}

void TlsConnection::release() {
  // Notifiers are switched off before the descriptor closes, or they would watch a number the
  // system may give to another socket. Each member is reset, so calling this again is harmless.
  for (QSocketNotifier* notifier : {readNotifier_, writeNotifier_}) {
    if (notifier == nullptr) continue;
    notifier->setEnabled(false);
    notifier->deleteLater();
  }
  readNotifier_ = nullptr;
  writeNotifier_ = nullptr;
  if (ssl_ != nullptr) {
    SSL_free(ssl_);
    ssl_ = nullptr;
  }
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
}

}  // namespace morvane
