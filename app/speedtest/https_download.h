#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "app/speedtest/http_response_reader.h"
#include "app/speedtest/speed_client.h"
#include "app/speedtest/tls_connection.h"
#include "app/speedtest/transfer_timeouts.h"

namespace morvane {

// One streamed GET over a TLS connection of the client's own, on the
// calling thread: the body's bytes counted as they pass and never kept. The
// answer's status must be 200..299; a redirect fails like any other status.
// A kept connection is used when given; when the server closed it before
// answering, the request goes once more over a new one.
class HttpsDownload : public QObject {
  Q_OBJECT

 public:
  HttpsDownload(QUrl url, const SpeedClientOptions& options, std::shared_ptr<TlsClientContext> tls,
                QDeadlineTimer deadline, std::function<void(qint64)> onChunk);

  // kept: a connection to the URL's host and port left open by an earlier
  // download, or null. May end at once (a URL that is not https).
  void start(std::unique_ptr<TlsConnection> kept);
  bool hasEnded() const { return end_.has_value(); }
  TransferEnd end() const { return end_.value_or(TransferEnd::Failed); }
  // After a complete answer: the connection, when it may carry another one.
  std::unique_ptr<TlsConnection> takeReusable();

 signals:
  // Queued after the end, so that the connection's own call has returned.
  void ended();

 private:
  void request(std::unique_ptr<TlsConnection> connection);
  TlsConnection::Handlers handlers();
  void received(std::string_view bytes);
  void lost();
  void closedByPeer();
  void settle();
  void finish(TransferEnd end);

  QUrl url_;
  QDeadlineTimer deadline_;
  std::function<void(qint64)> onChunk_;
  std::shared_ptr<TlsClientContext> tls_;
  TransferTimeouts timeouts_;
  HttpResponseReader reader_;
  std::unique_ptr<TlsConnection> connection_;
  bool reused_ = false;
  bool answered_ = false;
  bool spoiled_ = false;
  std::optional<TransferEnd> end_;
};

}  // namespace morvane
