#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QList>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

namespace morvane {

class TlsClientContext;
struct KeptConnection;

// How a speed-test request ended.
enum class TransferEnd {
  Complete,  // the whole answer arrived with a success status
  CutOff,    // stopped by the caller's deadline; what arrived counts
  Failed,    // a transport failure, a time-out, or a status outside 200..299
};

struct SpeedClientOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds sendTimeout{60'000};
  std::chrono::milliseconds receiveTimeout{60'000};
  // Trusted beside the system's certificates; every check stays on.
  QList<QSslCertificate> extraCaCertificates;
};

// The speed test's own HTTP client, apart from the backend's: no proxy, no
// cookies, no redirects, the same browser-like User-Agent on every request.
//
// The connect time-out runs until the connection carries the request (TLS
// included), the send time-out then until the request is sent, and the
// receive time-out from there, restarting with every piece of the answer.
// Downloads run over a TLS connection of the client's own rather than the
// network access manager, whose hand-off of every piece to its own thread
// costs about half the rate on a fast link.
class SpeedClient {
 public:
  static constexpr const char* kUserAgent =
      "Mozilla/5.0 (Linux; Android 13) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36";

  explicit SpeedClient(SpeedClientOptions options = {});
  ~SpeedClient();
  SpeedClient(const SpeedClient&) = delete;
  SpeedClient& operator=(const SpeedClient&) = delete;

  // GET url as a stream: onChunk(bytes) for every piece as it arrives. At
  // the deadline the request is cancelled and the stream released (CutOff),
  // whether or not a piece is arriving. Downloads of one URL under the same
  // deadline follow one another on one connection, each answer asked for
  // before the one before it ends.
  QCoro::Task<TransferEnd> download(QUrl url, QDeadlineTimer deadline, std::function<void(qint64)> onChunk);

  // Completes once uploads trust what they should, so that no measured one
  // waits for the system's authorities.
  QCoro::Task<> prepareUploads();

  // POST body to url and await the whole answer: onProgress(bytes sent so
  // far) while it sends. sendTimeout replaces the client's for this request.
  QCoro::Task<TransferEnd> upload(QUrl url, QByteArray body, std::chrono::milliseconds sendTimeout,
                                  std::function<void(qint64)> onProgress);

 private:
  SpeedClientOptions options_;
  std::unique_ptr<QNetworkAccessManager> manager_;
  // Uploads' TLS: trusting the extra authorities once prepared.
  QSslConfiguration tls_;
  bool uploadsPrepared_ = false;
  // Made before any download, so that none pays for it in its measured time.
  std::shared_ptr<TlsClientContext> downloadTls_;
  // The last download's connection, while the server keeps it open: the
  // next request skips a new handshake, and may find its answer coming.
  std::unique_ptr<KeptConnection> keptDownload_;
};

}  // namespace morvane
