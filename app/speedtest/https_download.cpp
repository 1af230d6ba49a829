/*
 * Runs one GET over a new or kept TLS connection, reports the size of each piece of a successful
 * body, and ends once as Complete, Failed or CutOff. start() checks the URL and the kept
 * connection, and request() sends the head or takes over an answer already asked for. From there
 * the connection's handlers drive the reader, and settle() turns its stage into an end. The first
 * end wins: finish() ignores later ones. After a complete answer takeReusable() hands the
 * connection on, along with any answer requested ahead.
 */
#include "app/speedtest/https_download.h"

#include "app/speedtest/http_request_head.h"

namespace morvane {
namespace {

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// The form a certificate and a TLS server name carry: ASCII, international
// names in their punycode form.
QString hostOf(const QUrl& url) { return url.host(QUrl::FullyEncoded); }

}  // namespace

HttpsDownload::HttpsDownload(QUrl url, const SpeedClientOptions& options, std::shared_ptr<TlsClientContext> tls,
                             QDeadlineTimer deadline, std::function<void(qint64)> onChunk)
    : url_(std::move(url)),
      deadline_(deadline),
      onChunk_(std::move(onChunk)),
      tls_(std::move(tls)),
      timeouts_(options, options.sendTimeout, deadline, [this](TransferEnd end) { finish(end); }) {}

void HttpsDownload::start(KeptConnection kept) {
  if (!url_.isValid() || url_.scheme() != QLatin1String("https") || url_.host().isEmpty()) {
    finish(TransferEnd::Failed);
    return;
  }
  // An answer already on its way fits only the same URL and deadline; without one, the same host
  // and port are enough. An unusable connection is dropped with kept when start() returns.
  const bool usable = kept.connection && kept.connection->isOpen() && kept.connection->host() == hostOf(url_) &&
                      kept.connection->port() == url_.port(443) &&
                      (!kept.answerComing || (kept.url == url_ && kept.deadline == deadline_));
  request(usable ? std::move(kept) : KeptConnection{});
}

void HttpsDownload::request(KeptConnection kept) {
  // A connection given up may be the one calling right now.
  if (connection_) connection_.release()->deleteLater();
  // Only a reused connection earns a second try in lost(). The retry passes an empty
  // KeptConnection, which clears this flag and so limits it to one.
  reused_ = kept.connection != nullptr;
  if (!reused_) {
    connection_ = std::make_unique<TlsConnection>(tls_, handlers());
    connection_->send(httpGetHead(url_, SpeedClient::kUserAgent));
    connection_->open(hostOf(url_), quint16(url_.port(443)));
    return;
  }
  connection_ = std::move(kept.connection);
  connection_->setHandlers(handlers());
  // A kept connection carries the request at once.
  timeouts_.connected();
  // The previous download already sent this request. Its early bytes go in before reading resumes,
  // or the answer would be read out of order; they may already end the download, hence the check
  // of end_ below.
  if (kept.answerComing) {
    timeouts_.requestSent();
    if (!kept.early.empty()) received(kept.early);
  } else {
    connection_->send(httpGetHead(url_, SpeedClient::kUserAgent));
  }
  if (!end_) connection_->resumeReading();
}

TlsConnection::Handlers HttpsDownload::handlers() {
  return {.encrypted = [this] { timeouts_.connected(); },
          .sent = [this] { timeouts_.requestSent(); },
          .received = [this](std::string_view bytes) { received(bytes); },
          .closedByPeer = [this] { closedByPeer(); },
          .failed = [this] { lost(); }};
}

KeptConnection HttpsDownload::takeReusable() {
  if (end_ != TransferEnd::Complete || !reader_.reusable() || spoiled_ || !connection_ || !connection_->isOpen()) {
    return {};
  }
  return {std::move(connection_), sentAhead_, url_, deadline_, std::move(early_)};
}

void HttpsDownload::received(std::string_view bytes) {
  if (end_) {
    // Nothing may follow a whole answer unless asked for.
    spoiled_ = true;
    return;
  }
  answered_ = true;
  timeouts_.received();
  const std::int64_t body = reader_.take(bytes);
  // An error page is not part of the measurement.
  if (body > 0 && isSuccess(reader_.status())) onChunk_(body);
  // An answer that arrives whole in one piece is already Done here, so no request goes ahead of
  // it.
  if (reader_.stage() == HttpResponseReader::Stage::Body) sendAgainAhead();
  if (reader_.unread() > 0) {
    if (sentAhead_) {
      // The unread bytes are the tail of the piece: with 10 bytes and 3 unread, the copy starts at
      // 7. It must be a copy, as the view belongs to the caller.
      early_.assign(bytes.substr(bytes.size() - reader_.unread()));
    } else {
      spoiled_ = true;
    }
  }
  // Settling comes before the deadline check, so an answer whose last byte arrives late still
  // counts as Complete.
  settle();
  if (!end_ && deadline_.hasExpired()) finish(TransferEnd::CutOff);
}

void HttpsDownload::sendAgainAhead() {
  if (sentAhead_ || !isSuccess(reader_.status()) || !reader_.keepsConnection() || deadline_.isForever() ||
      deadline_.hasExpired()) {
    return;
  }
  sentAhead_ = true;
  connection_->send(httpGetHead(url_, SpeedClient::kUserAgent));
}

// A server may close a kept connection just as the request goes out.
void HttpsDownload::lost() {
  if (end_) return;
  if (reused_ && !answered_) {
    timeouts_.reconnecting();
    request({});
    return;
  }
  finish(TransferEnd::Failed);
}

void HttpsDownload::closedByPeer() {
  if (end_) return;
  if (reused_ && !answered_) {
    lost();
    return;
  }
  reader_.connectionClosed();
  settle();
}

void HttpsDownload::settle() {
  switch (reader_.stage()) {
    case HttpResponseReader::Stage::Head:
      return;
    case HttpResponseReader::Stage::Body:
      // An error status fails at once instead of waiting for its page to end.
      if (!isSuccess(reader_.status())) finish(TransferEnd::Failed);
      return;
    case HttpResponseReader::Stage::Done:
      finish(isSuccess(reader_.status()) ? TransferEnd::Complete : TransferEnd::Failed);
      return;
    case HttpResponseReader::Stage::Failed:
      finish(TransferEnd::Failed);
      return;
  }
}

void HttpsDownload::finish(TransferEnd end) {
  if (end_) return;
  // Set before close(), so that a lost() or closedByPeer() call made meanwhile returns at once.
  end_ = end;
  timeouts_.stop();
  if (connection_) {
    if (end == TransferEnd::Complete && reader_.reusable() && !spoiled_) {
      // The next answer waits in the socket for the next download.
      if (sentAhead_) connection_->pauseReading();
    } else {
      connection_->close();
    }
  }
  QMetaObject::invokeMethod(this, &HttpsDownload::ended, Qt::QueuedConnection);
}

}  // namespace morvane

#include "moc_https_download.cpp"
