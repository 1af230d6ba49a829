#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/speedtest/http/http_response_reader.h"
#include "app/speedtest/speed_client.h"
#include "app/speedtest/tls_connection.h"
#include "app/speedtest/transfer_timeouts.h"

namespace morvane {

// A connection an earlier download left open.
struct KeptConnection {
  std::unique_ptr<TlsConnection> connection;
  // The same GET was sent again before that download's answer ended, under
  // the same deadline; the connection is paused at the new answer, whose
  // first bytes came with the old one's end.
  bool answerComing = false;
  QUrl url;
  QDeadlineTimer deadline;
  std::string early;
};

// One streamed GET over a TLS connection of the client's own, on the
// calling thread: the body's bytes counted as they pass and never kept. The
// answer's status must be 200..299; a redirect fails like any other status.
//
// While a successful answer streams over a connection that stays open, the
// same GET goes out once more, so that the server never idles between two
// answers while the client reads the rest of the first one. A kept
// connection the server closed before answering is replaced once.
class HttpsDownload : public QObject {
  Q_OBJECT

 public:
  HttpsDownload(QUrl url, const SpeedClientOptions& options, std::shared_ptr<TlsClientContext> tls,
                QDeadlineTimer deadline, std::function<void(qint64)> onChunk);

  // kept: used when it leads to the URL's host and port, and, with an
  // answer coming, to this URL under this deadline. May end at once (a
  // URL that is not https, or a whole answer among the early bytes).
  void start(KeptConnection kept);
  bool hasEnded() const { return end_.has_value(); }
  TransferEnd end() const { return end_.value_or(TransferEnd::Failed); }
  // After a complete answer: the connection, when it may carry another one.
  KeptConnection takeReusable();

 signals:
  // Queued after the end, so that the connection's own call has returned.
  void ended();

 private:
  void request(KeptConnection kept);
  TlsConnection::Handlers handlers();
  void received(std::string_view bytes);
  void sendAgainAhead();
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
  bool sentAhead_ = false;
  bool spoiled_ = false;
  std::string early_;
  std::optional<TransferEnd> end_;
};

}  // namespace morvane
