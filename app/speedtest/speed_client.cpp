#include "app/speedtest/speed_client.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <optional>

namespace morvane {
namespace {

struct LaterDeleter {
  void operator()(QObject* object) const { object->deleteLater(); }
};
using ReplyPointer = std::unique_ptr<QNetworkReply, LaterDeleter>;

// Runs one reply's time-outs and its cut-off, as the reply's child.
class TransferWatch : public QObject {
 public:
  TransferWatch(QNetworkReply* reply, const SpeedClientOptions& options, std::chrono::milliseconds sendTimeout,
                QDeadlineTimer deadline)
      : QObject(reply), reply_(reply), sendTimeout_(sendTimeout), receiveTimeout_(options.receiveTimeout) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TransferWatch::timedOut);
    // A new connection is ready once encrypted; a reused one once it takes
    // the request's first bytes.
    connect(reply, &QNetworkReply::encrypted, this, &TransferWatch::connected);
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
      if (sent > 0) connected();
      if (total > 0 && sent == total) requestSent();
    });
    connect(reply, &QNetworkReply::requestSent, this, &TransferWatch::requestSent);
    connect(reply, &QNetworkReply::metaDataChanged, this, &TransferWatch::received);
    connect(reply, &QNetworkReply::readyRead, this, &TransferWatch::received);
    connect(reply, &QNetworkReply::finished, this, [this] {
      timer_.stop();
      cutOffTimer_.stop();
    });
    timer_.start(options.connectTimeout);

    if (!deadline.isForever()) {
      cutOffTimer_.setSingleShot(true);
      // A coarse timer may fire up to 5 % early: the cut-off is a measured time.
      cutOffTimer_.setTimerType(Qt::PreciseTimer);
      connect(&cutOffTimer_, &QTimer::timeout, this, [this] { cutOff(); });
      cutOffTimer_.start(std::chrono::milliseconds(deadline.remainingTime()));
    }
  }

  void cutOff() {
    if (end_) return;
    end_ = TransferEnd::CutOff;
    reply_->abort();
  }

  TransferEnd outcome() const {
    if (end_) return *end_;
    if (reply_->error() != QNetworkReply::NoError) return TransferEnd::Failed;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status <= 299 ? TransferEnd::Complete : TransferEnd::Failed;
  }

 private:
  enum class Stage { Connecting, Sending, Receiving };

  void connected() {
    if (stage_ != Stage::Connecting) return;
    stage_ = Stage::Sending;
    timer_.start(sendTimeout_);
  }

  void requestSent() {
    if (stage_ == Stage::Receiving) return;
    stage_ = Stage::Receiving;
    sinceLastPiece_.start();
    timer_.start(receiveTimeout_);
  }

  // Pieces come thousands of times a second: restarting the timer for each
  // would re-register it every time, so the time-out checks the clock.
  void received() {
    requestSent();
    sinceLastPiece_.restart();
  }

  void timedOut() {
    if (stage_ == Stage::Receiving) {
      const std::chrono::milliseconds quiet(sinceLastPiece_.elapsed());
      if (quiet < receiveTimeout_) {
        timer_.start(receiveTimeout_ - quiet);
        return;
      }
    }
    fail();
  }

  void fail() {
    if (end_) return;
    end_ = TransferEnd::Failed;
    reply_->abort();
  }

  QNetworkReply* reply_;
  std::chrono::milliseconds sendTimeout_;
  std::chrono::milliseconds receiveTimeout_;
  Stage stage_ = Stage::Connecting;
  QElapsedTimer sinceLastPiece_;
  QTimer timer_;
  QTimer cutOffTimer_;
  std::optional<TransferEnd> end_;
};

}  // namespace

SpeedClient::SpeedClient(SpeedClientOptions options)
    : options_(std::move(options)), manager_(std::make_unique<QNetworkAccessManager>()) {
  manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  if (!options_.extraCaCertificates.isEmpty()) {
    // The system's roots are listed in full: adding to the default list
    // would end their loading on demand.
    tls_ = QSslConfiguration::defaultConfiguration();
    tls_->setCaCertificates(QSslConfiguration::systemCaCertificates() + options_.extraCaCertificates);
  }
}

QNetworkRequest SpeedClient::request(const QUrl& url) const {
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", kUserAgent);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  if (tls_) request.setSslConfiguration(*tls_);
  return request;
}

QCoro::Task<TransferEnd> SpeedClient::download(QUrl url, QDeadlineTimer deadline,
                                                std::function<void(qint64)> onChunk) {
  const ReplyPointer reply(manager_->get(request(url)));
  auto* watch = new TransferWatch(reply.get(), options_, options_.sendTimeout, deadline);
  QObject::connect(reply.get(), &QNetworkReply::readyRead, watch, [reply = reply.get(), watch, deadline, onChunk] {
    const qint64 bytes = reply->skip(reply->bytesAvailable());
    if (bytes > 0) onChunk(bytes);
    if (deadline.hasExpired()) watch->cutOff();
  });
  co_await reply.get();
  co_return watch->outcome();
}

QCoro::Task<TransferEnd> SpeedClient::upload(QUrl url, QByteArray body, std::chrono::milliseconds sendTimeout,
                                              std::function<void(qint64)> onProgress) {
  QNetworkRequest posted = request(url);
  posted.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
  const ReplyPointer reply(manager_->post(posted, body));
  auto* watch = new TransferWatch(reply.get(), options_, sendTimeout, QDeadlineTimer(QDeadlineTimer::Forever));
  QObject::connect(reply.get(), &QNetworkReply::uploadProgress, watch, [onProgress](qint64 sent, qint64) {
    if (sent > 0) onProgress(sent);
  });
  co_await reply.get();
  co_return watch->outcome();
}

}  // namespace morvane
