#include "app/update/update_transfer.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>

#include "app/backend/later_deleter.h"
#include "app/backend/reply_finished.h"
#include "app/backend/trusted_authorities.h"

namespace morvane {
namespace {

// Watches one reply: its time-outs and the sink's failures. The reply's
// child, so it goes with the reply.
class TransferWatch : public QObject {
 public:
  TransferWatch(QNetworkReply* reply, const TransferOptions& options, TransferSink sink, TransferProgress progress)
      : QObject(reply), reply_(reply), options_(options), sink_(std::move(sink)) {
    connectTimer_.setSingleShot(true);
    stallTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, [this] {
      fail(QStringLiteral("no connection within %1 s").arg(seconds(options_.connectTimeout)));
    });
    connect(&stallTimer_, &QTimer::timeout, this, [this] {
      fail(QStringLiteral("nothing received for %1 s").arg(seconds(options_.stallTimeout)));
    });
    connect(reply, &QNetworkReply::encrypted, this, &TransferWatch::connected);
    connect(reply, &QNetworkReply::requestSent, this, &TransferWatch::connected);
    connect(reply, &QNetworkReply::metaDataChanged, this, &TransferWatch::received);
    connect(reply, &QNetworkReply::readyRead, this, [this] {
      received();
      if (failure_) return;
      if (std::optional<QString> failed = sink_(reply_->readAll())) fail(*failed);
    });
    if (progress) {
      // Qt names the received count as the total once an unsized answer ends;
      // without a Content-Length the total stays unknown.
      connect(reply, &QNetworkReply::downloadProgress, this,
              [this, progress = std::move(progress)](qint64 received, qint64 total) {
                const bool sized = reply_->header(QNetworkRequest::ContentLengthHeader).isValid();
                progress(received, sized ? total : -1);
              });
    }
    connect(reply, &QNetworkReply::finished, this, [this] {
      connectTimer_.stop();
      stallTimer_.stop();
    });
    connectTimer_.start(options_.connectTimeout);
  }

  // Once the reply has finished: throws what went wrong.
  void check() {
    if (failure_) throw TransferError(failure_->toStdString());
    if (reply_->error() != QNetworkReply::NoError) throw TransferError(reply_->errorString().toStdString());
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) throw TransferError("the server answered with status " + std::to_string(status));
    if (std::optional<QString> failed = sink_(reply_->readAll())) throw TransferError(failed->toStdString());
  }

 private:
  static qint64 seconds(std::chrono::milliseconds span) {
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
  }

  void connected() {
    connectTimer_.stop();
    if (!reply_->isFinished()) stallTimer_.start(options_.stallTimeout);
  }

  void received() {
    if (stallTimer_.isActive()) stallTimer_.start(options_.stallTimeout);
  }

  void fail(const QString& why) {
    if (failure_) return;
    failure_ = why;
    reply_->abort();
  }

  QNetworkReply* reply_;
  TransferOptions options_;
  TransferSink sink_;
  QTimer connectTimer_;
  QTimer stallTimer_;
  std::optional<QString> failure_;
};

}  // namespace

QCoro::Task<> fetchInto(QNetworkAccessManager& client, QUrl url, TransferOptions options, TransferSink sink,
                        TransferProgress progress) {
  // Named, not made inside the co_await: g++ 12 mishandles such temporaries.
  QCoro::Task<QSslConfiguration> trusting =
      trustingAlso(QSslConfiguration::defaultConfiguration(), options.extraCaCertificates);
  const QSslConfiguration tls = co_await std::move(trusting);
  QNetworkRequest request(url);
  request.setSslConfiguration(tls);
  // A redirect may not leave HTTPS.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  const LaterDeleted<QNetworkReply> reply(client.get(request));
  auto* watch = new TransferWatch(reply.get(), options, std::move(sink), std::move(progress));
  co_await replyFinished(reply.get());
  watch->check();
}

}  // namespace morvane
