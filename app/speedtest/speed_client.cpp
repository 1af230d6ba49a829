/*
 * Runs the speed test's downloads and uploads and reports how each one ended. A download goes
 * through an HttpsDownload, which takes over the connection kept from the one before and may leave
 * one for the next. An upload goes through the network access manager, where a ReplyWatch feeds
 * the reply's signals to the time-outs and remembers which end they called. Uploads share one TLS
 * configuration, which prepareUploads completes before the first request uses it.
 */
#include "app/speedtest/speed_client.h"

#include <QCoroSignal>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <optional>

#include "app/backend/later_deleter.h"
#include "app/backend/reply_finished.h"
#include "app/backend/trusted_authorities.h"
#include "app/speedtest/https_download.h"
#include "app/speedtest/tls_client_context.h"
#include "app/speedtest/transfer_timeouts.h"

namespace morvane {
namespace {

using ReplyPointer = LaterDeleted<QNetworkReply>;

// Runs one reply's time-outs, as the reply's child.
class ReplyWatch : public QObject {
 public:
  // The deadline is Forever because an upload has no caller's deadline: only its time-outs can cut
  // it short.
  ReplyWatch(QNetworkReply* reply, const SpeedClientOptions& options, std::chrono::milliseconds sendTimeout)
      : QObject(reply),
        reply_(reply),
        timeouts_(options, sendTimeout, QDeadlineTimer(QDeadlineTimer::Forever), [this](TransferEnd end) {
          // Stored before the abort, which makes the reply finish with an error of its own;
          // outcome must find the reason already here.
          end_ = end;
          reply_->abort();
        }) {
    // A new connection is ready once encrypted; a reused one once it takes
    // the request's first bytes.
    connect(reply, &QNetworkReply::encrypted, this, [this] { timeouts_.connected(); });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
      if (sent > 0) timeouts_.connected();
      // Qt gives a total of -1 while the size is unknown, so only a positive total that is reached
      // counts as sent.
      if (total > 0 && sent == total) timeouts_.requestSent();
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] { timeouts_.requestSent(); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { timeouts_.received(); });
    connect(reply, &QNetworkReply::readyRead, this, [this] { timeouts_.received(); });
    connect(reply, &QNetworkReply::finished, this, [this] { timeouts_.stop(); });
  }

  // An end set by the time-outs wins over the error that the abort left on the reply. A missing
  // status reads as 0 and fails, and so does a redirect such as 302, since none is followed.
  TransferEnd outcome() const {
    if (end_) return *end_;
    if (reply_->error() != QNetworkReply::NoError) return TransferEnd::Failed;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status <= 299 ? TransferEnd::Complete : TransferEnd::Failed;
  }

 private:
  QNetworkReply* reply_;
  TransferTimeouts timeouts_;
  std::optional<TransferEnd> end_;
};

}  // namespace

// options_ is declared before downloadTls_, so it already holds the moved options when the
// certificates are read from it.
SpeedClient::SpeedClient(SpeedClientOptions options)
    : options_(std::move(options)),
      manager_(std::make_unique<QNetworkAccessManager>()),
      tls_(QSslConfiguration::defaultConfiguration()),
      downloadTls_(TlsClientContext::create(options_.extraCaCertificates)) {
  manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  tls_.setPeerVerifyMode(QSslSocket::VerifyPeer);
  // Read from now on: the upload phase comes after the others.
  if (!options_.extraCaCertificates.isEmpty()) systemAuthorities();
}

SpeedClient::~SpeedClient() = default;

QCoro::Task<> SpeedClient::prepareUploads() {
  if (uploadsPrepared_) co_return;
  // Named, not made inside the co_await: g++ 12 mishandles such temporaries.
  QCoro::Task<QSslConfiguration> trusting = trustingAlso(tls_, options_.extraCaCertificates);
  tls_ = co_await std::move(trusting);
  // Set only after the await, so the flag is true only once tls_ holds the finished configuration.
  uploadsPrepared_ = true;
}

QCoro::Task<TransferEnd> SpeedClient::download(QUrl url, QDeadlineTimer deadline,
                                                std::function<void(qint64)> onChunk) {
  // The slot is emptied before the transfer starts, so a connection in use is never also the kept
  // one.
  KeptConnection kept = keptDownload_ ? std::move(*keptDownload_) : KeptConnection{};
  keptDownload_.reset();
  const LaterDeleted<HttpsDownload> transfer(
      new HttpsDownload(std::move(url), options_, downloadTls_, deadline, std::move(onChunk)));
  transfer->start(std::move(kept));
  // A transfer can end inside start; waiting then would be for a signal that has already gone out.
  if (!transfer->hasEnded()) co_await qCoro(transfer.get(), &HttpsDownload::ended);
  // There may be no connection to keep. One with an answer already coming is let go once its
  // deadline has passed, while one with nothing pending is kept whatever the deadline.
  KeptConnection reusable = transfer->takeReusable();
  // An answer asked for ahead belongs to this phase only.
  if (reusable.connection && !(reusable.answerComing && reusable.deadline.hasExpired())) {
    // While kept, anything from the server ends the connection.
    TlsConnection* idle = reusable.connection.get();
    // Captures only the connection, not the transfer, which goes away after this call. The pointer
    // stays valid when reusable is moved, as the same object just changes owner.
    const auto drop = [idle] { idle->close(); };
    idle->setHandlers({.encrypted = drop, .sent = [] {}, .received = [drop](std::string_view) { drop(); },
                       .closedByPeer = drop, .failed = drop});
    keptDownload_ = std::make_unique<KeptConnection>(std::move(reusable));
  }
  co_return transfer->end();
}

QCoro::Task<TransferEnd> SpeedClient::upload(QUrl url, QByteArray body, std::chrono::milliseconds sendTimeout,
                                              std::function<void(qint64)> onProgress) {
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", kUserAgent);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  // Does nothing if the uploads were prepared earlier; otherwise the wait falls here, before the
  // post and its time-outs begin. It must precede the next line, which copies tls_ into the
  // request.
  co_await prepareUploads();
  request.setSslConfiguration(tls_);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
  const ReplyPointer reply(manager_->post(request, body));
  // Owned by the reply, which this coroutine holds until it returns, so the watch can still be
  // asked for its outcome after the reply finishes.
  auto* watch = new ReplyWatch(reply.get(), options_, sendTimeout);
  QObject::connect(reply.get(), &QNetworkReply::uploadProgress, watch, [onProgress](qint64 sent, qint64) {
    if (sent > 0) onProgress(sent);
  });
  co_await replyFinished(reply.get());
  co_return watch->outcome();
}

}  // namespace morvane
