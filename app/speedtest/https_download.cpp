#include "app/speedtest/https_download.h"

#include "app/speedtest/http_request_head.h"

namespace morvane {
namespace {

bool isSuccess(int status) { return status >= 200 && status <= 299; }

}  // namespace

HttpsDownload::HttpsDownload(QUrl url, const SpeedClientOptions& options, std::shared_ptr<TlsClientContext> tls,
                             QDeadlineTimer deadline, std::function<void(qint64)> onChunk)
    : url_(std::move(url)),
      deadline_(deadline),
      onChunk_(std::move(onChunk)),
      tls_(std::move(tls)),
      timeouts_(options, options.sendTimeout, deadline, [this](TransferEnd end) { finish(end); }) {}

void HttpsDownload::start(std::unique_ptr<TlsConnection> kept) {
  if (url_.scheme() != QLatin1String("https") || url_.host().isEmpty()) {
    finish(TransferEnd::Failed);
    return;
  }
  request(kept && kept->isOpen() ? std::move(kept) : nullptr);
}

void HttpsDownload::request(std::unique_ptr<TlsConnection> connection) {
  // A connection given up may be the one calling right now.
  if (connection_) connection_.release()->deleteLater();
  reused_ = connection != nullptr;
  if (reused_) {
    connection_ = std::move(connection);
    connection_->setHandlers(handlers());
    // A kept connection carries the request at once.
    timeouts_.connected();
  } else {
    connection_ = std::make_unique<TlsConnection>(tls_, handlers());
  }
  connection_->send(httpGetHead(url_, SpeedClient::kUserAgent, true));
  if (!reused_) connection_->open(url_.host(), quint16(url_.port(443)));
}

TlsConnection::Handlers HttpsDownload::handlers() {
  return {.encrypted = [this] { timeouts_.connected(); },
          .sent = [this] { timeouts_.requestSent(); },
          .received = [this](std::string_view bytes) { received(bytes); },
          .closedByPeer = [this] { closedByPeer(); },
          .failed = [this] { lost(); }};
}

std::unique_ptr<TlsConnection> HttpsDownload::takeReusable() {
  if (end_ != TransferEnd::Complete || !reader_.reusable() || spoiled_ || !connection_ || !connection_->isOpen()) {
    return nullptr;
  }
  return std::move(connection_);
}

void HttpsDownload::received(std::string_view bytes) {
  if (end_) {
    // Nothing may follow a whole answer before the next request.
    spoiled_ = true;
    return;
  }
  answered_ = true;
  timeouts_.received();
  const std::int64_t body = reader_.take(bytes);
  // An error page is not part of the measurement.
  if (body > 0 && isSuccess(reader_.status())) onChunk_(body);
  settle();
  if (!end_ && deadline_.hasExpired()) finish(TransferEnd::CutOff);
}

// A server may close a kept connection just as the request goes out.
void HttpsDownload::lost() {
  if (end_) return;
  if (reused_ && !answered_) {
    timeouts_.reconnecting();
    request(nullptr);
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
  end_ = end;
  timeouts_.stop();
  if (connection_ && (end != TransferEnd::Complete || !reader_.reusable())) connection_->close();
  QMetaObject::invokeMethod(this, &HttpsDownload::ended, Qt::QueuedConnection);
}

}  // namespace morvane
