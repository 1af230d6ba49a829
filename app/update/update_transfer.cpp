/*
 * Downloads one HTTPS address into a sink, with limits on time and size. fetchInto sends the
 * request and attaches a TransferWatch, which reacts to the reply's signals while the coroutine
 * waits for the end. The watch records the first failure and aborts the reply, and check then
 * throws it inside the coroutine, where the caller can catch it. Body bytes go through take, which
 * does the counting.
 */
#include "app/update/update_transfer.h"

#include <QCoroTask>
#include <QLocale>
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

// Watches one reply: its time-outs, its size and the sink's failures. The
// reply's child, so it goes with the reply.
class TransferWatch : public QObject {
 public:
  TransferWatch(QNetworkReply* reply, const TransferOptions& options, qint64 sizeLimit, TransferSink sink,
                TransferProgress progress)
      : QObject(reply), reply_(reply), options_(options), sizeLimit_(sizeLimit), sink_(std::move(sink)) {
    // Each timer reports one kind of delay and fires at most once per start.
    for (QTimer* timer : {&connectTimer_, &stallTimer_, &deadlineTimer_}) timer->setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, [this] {
      fail(QStringLiteral("no connection within %1 s").arg(seconds(options_.connectTimeout)));
    });
    connect(&stallTimer_, &QTimer::timeout, this, [this] {
      fail(QStringLiteral("nothing received for %1 s").arg(seconds(options_.stallTimeout)));
    });
    connect(&deadlineTimer_, &QTimer::timeout, this, [this] {
      fail(QStringLiteral("not finished within %1 s").arg(seconds(options_.deadline)));
    });
    // Either signal shows that the connection stands, so whichever comes first ends the connect
    // time-out and starts the stall one.
    connect(reply, &QNetworkReply::encrypted, this, &TransferWatch::connected);
    connect(reply, &QNetworkReply::requestSent, this, &TransferWatch::connected);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
      received();
      // A body announced as too large is not waited for.
      const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
      // Without a Content-Length the header is invalid, and only the count kept in take limits the
      // body.
      if (length.isValid() && length.toLongLong() > sizeLimit_) fail(tooLarge());
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
      received();
      if (std::optional<QString> failed = take(reply_->readAll())) fail(*failed);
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
    // Stopped so that no time-out can mark a reply as failed after it has ended.
    connect(reply, &QNetworkReply::finished, this, [this] {
      for (QTimer* timer : {&connectTimer_, &stallTimer_, &deadlineTimer_}) timer->stop();
    });
    // The deadline runs from the start alongside the connect time-out, and nothing restarts it.
    connectTimer_.start(options_.connectTimeout);
    deadlineTimer_.start(options_.deadline);
  }

  // Once the reply has finished: throws what went wrong.
  void check() {
    // Looked at first, because aborting gives the reply an error of its own that would hide the
    // real reason.
    if (failure_) throw TransferError(failure_->toStdString());
    if (reply_->error() != QNetworkReply::NoError) throw TransferError(reply_->errorString().toStdString());
    // A reply without a status converts to 0 and is refused as well.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) throw TransferError("the server answered with status " + std::to_string(status));
    // Bytes still unread at the end go to the sink here, so the size limit and the sink's failures
    // apply to them too.
    if (std::optional<QString> failed = take(reply_->readAll())) throw TransferError(failed->toStdString());
  }

 private:
  // Whole seconds, rounded down: 15'000 ms gives 15, and 1'500 ms gives 1.
  static qint64 seconds(std::chrono::milliseconds span) {
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
  }

  QString tooLarge() const {
    return QStringLiteral("larger than %1").arg(QLocale::c().formattedDataSize(sizeLimit_, 0));
  }

  // Hands a piece to the sink while the body stays within its limit.
  std::optional<QString> take(const QByteArray& piece) {
    if (failure_) return failure_;
    // Counted before the sink sees the piece. With a limit of 100 and pieces of 60 and 50, the
    // first is passed on, the second brings the count to 110 and is withheld.
    taken_ += piece.size();
    if (taken_ > sizeLimit_) return tooLarge();
    return sink_(piece);
  }

  void connected() {
    connectTimer_.stop();
    // The test keeps the stall timer from starting on a reply that is already over.
    if (!reply_->isFinished()) stallTimer_.start(options_.stallTimeout);
  }

  void received() {
    // Only extends a stall period already running; until connected() starts one, the connect
    // time-out is in charge.
    if (stallTimer_.isActive()) stallTimer_.start(options_.stallTimeout);
  }

  void fail(const QString& why) {
    if (failure_) return;
    // Set before abort, which can emit finished at once and let the waiting code go on to check.
    failure_ = why;
    reply_->abort();
  }

  QNetworkReply* reply_;
  TransferOptions options_;
  qint64 sizeLimit_;
  qint64 taken_ = 0;
  TransferSink sink_;
  QTimer connectTimer_;
  QTimer stallTimer_;
  QTimer deadlineTimer_;
  std::optional<QString> failure_;
};

}  // namespace

bool isHttpsUrl(const QUrl& url) {
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// The address and options are taken by value and live in the coroutine's frame. `client` is only
// referred to, so it must outlive the task, as must whatever the sink and the progress callback
// refer to.
QCoro::Task<> fetchInto(QNetworkAccessManager& client, QUrl url, TransferOptions options, qint64 sizeLimit,
                        TransferSink sink, TransferProgress progress) {
  if (!isHttpsUrl(url)) throw TransferError("not an HTTPS address");
  // Named, not made inside the co_await: g++ 12 mishandles such temporaries.
  QCoro::Task<QSslConfiguration> trusting =
      trustingAlso(QSslConfiguration::defaultConfiguration(), options.extraCaCertificates);
  const QSslConfiguration tls = co_await std::move(trusting);
  QNetworkRequest request(url);
  request.setSslConfiguration(tls);
  // A redirect may not leave HTTPS.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  const LaterDeleted<QNetworkReply> reply(client.get(request));
  // Not deleted here: the reply is its parent and outlives the call to check below.
  auto* watch = new TransferWatch(reply.get(), options, sizeLimit, std::move(sink), std::move(progress));
  co_await replyFinished(reply.get());
  watch->check();
}

}  // namespace morvane
