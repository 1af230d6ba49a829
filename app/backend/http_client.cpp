/*
 * Sends requests through a QNetworkAccessManager and turns each reply into an HttpResponse or a
 * thrown HttpError. send runs the interceptors over the request, transmit hands it to Qt with a
 * ReplyWatch attached, and the watch's outcome decides the result once the reply has finished. The
 * watch may abort a reply early for a time-out or a certificate and records why, because Qt would
 * report only a cancelled operation. After an HttpError the interceptors are asked in turn for a
 * replacement response.
 */
#include "app/backend/http_client.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "app/backend/later_deleter.h"
#include "app/backend/reply_finished.h"
#include "app/backend/user_agent.h"

namespace morvane {
namespace {

bool isJsonContentType(const QByteArray& contentType) {
  // Parameters and case are dropped: "Application/Problem+JSON; charset=utf-8" becomes
  // "application/problem+json" and matches by its suffix. A missing header gives an empty type,
  // which is not JSON.
  const QByteArray mime = contentType.split(';').first().trimmed().toLower();
  return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

nlohmann::ordered_json decodeBody(QNetworkReply& reply) {
  const QByteArray bytes = reply.readAll();
  if (bytes.isEmpty()) return nullptr;
  if (isJsonContentType(reply.rawHeader("Content-Type"))) {
    auto parsed = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // A body labelled JSON that does not parse falls through and is returned as a plain string
    // instead of failing the request.
    if (!parsed.is_discarded()) return parsed;
  }
  return bytes.toStdString();
}

// Transport failures, where no usable response exists.
std::optional<HttpError::Kind> transportFailure(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::NoError:
      return std::nullopt;
    case QNetworkReply::TimeoutError:
      return HttpError::Kind::ConnectionTimeout;
    case QNetworkReply::OperationCanceledError:
      return HttpError::Kind::Cancelled;
    case QNetworkReply::SslHandshakeFailedError:
      return HttpError::Kind::BadCertificate;
    default:
      break;
  }
  // This relies on the order of Qt's error codes: connection and proxy errors come before
  // ContentAccessDenied, errors from an HTTP status after it. A refused connection (1) is a
  // ConnectionError, while a 404 (203) returns nothing here and outcome reports it by its status.
  if (error < QNetworkReply::ContentAccessDenied) return HttpError::Kind::ConnectionError;
  return std::nullopt;
}

// Watches one reply: its time-outs and its certificate. Lives as the reply's
// child, so it goes with the reply.
class ReplyWatch : public QObject {
 public:
  ReplyWatch(QNetworkReply* reply, const HttpRequest& request, const CertificatePins& pins)
      : QObject(reply), reply_(reply), pins_(pins), receiveTimeout_(request.receiveTimeout) {
    if (!pins_.isEmpty()) {
      // Errors must be ignored while this signal is being handled, or the handshake fails and the
      // request ends as BadCertificate.
      connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        if (pins_.accepts(peerCertificate(errors))) reply_->ignoreSslErrors(errors);
      });
      // This also fires for certificates the platform accepts, so a valid but unpinned one is
      // stopped here, before the request is sent on that connection.
      connect(reply, &QNetworkReply::encrypted, this, [this] {
        if (!pins_.accepts(reply_->sslConfiguration().peerCertificate())) fail(HttpError::Kind::BadCertificate);
      });
    }
    // A new connection is ready once encrypted; a reused one once it has
    // carried the request.
    connect(reply, &QNetworkReply::encrypted, this, &ReplyWatch::connectionReady);
    connect(reply, &QNetworkReply::requestSent, this, &ReplyWatch::connectionReady);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyWatch::received);
    connect(reply, &QNetworkReply::downloadProgress, this, &ReplyWatch::received);
    // The reply can outlive its finish for a while; a timer still running would then record a
    // failure on a completed reply.
    connect(reply, &QNetworkReply::finished, this, [this] {
      connectTimer_.stop();
      receiveTimer_.stop();
    });

    connectTimer_.setSingleShot(true);
    receiveTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, [this] { fail(HttpError::Kind::ConnectionTimeout); });
    connect(&receiveTimer_, &QTimer::timeout, this, [this] { fail(HttpError::Kind::ReceiveTimeout); });
    if (request.connectTimeout.count() > 0) connectTimer_.start(request.connectTimeout);
  }

  // The response of the finished reply, or its failure thrown.
  HttpResponse outcome() {
    // The recorded reason comes first: an abort leaves OperationCanceledError on the reply, which
    // would otherwise turn a time-out into Cancelled.
    if (failure_) throw HttpError(*failure_);
    if (const auto failure = transportFailure(reply_->error())) throw HttpError(*failure);
    // A reused connection has no new handshake and so no encrypted signal; this check covers it.
    if (!pins_.isEmpty() && !pins_.accepts(reply_->sslConfiguration().peerCertificate())) {
      throw HttpError(HttpError::Kind::BadCertificate);
    }
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) throw HttpError(HttpError::Kind::Unknown);
    HttpResponse response{status.toInt(), decodeBody(*reply_)};
    // Redirects are not followed, so a 302 ends up here too and is thrown with its response.
    if (response.status < 200 || response.status > 299) throw HttpError(std::move(response));
    return response;
  }

 private:
  QSslCertificate peerCertificate(const QList<QSslError>& errors) const {
    const QSslCertificate fromConnection = reply_->sslConfiguration().peerCertificate();
    // Falls back to the certificate attached to the first error when the connection reports none
    // yet. If that is null too, accepts refuses it.
    if (!fromConnection.isNull() || errors.isEmpty()) return fromConnection;
    return errors.first().certificate();
  }

  void connectionReady() {
    connectTimer_.stop();
    startReceiving();
  }

  void startReceiving() {
    // A new connection can report ready twice, once encrypted and once the request is sent; the
    // flag lets only the first start the timer. The finished test matters when the pin check has
    // just aborted the reply, since connectionReady still runs for that same signal.
    if (!receiving_ && !reply_->isFinished() && receiveTimeout_.count() > 0) {
      receiving_ = true;
      receiveTimer_.start(receiveTimeout_);
    }
  }

  void received() {
    // Each piece gets the full span again: with 30 s, pieces at 20 s and 45 s are in time, and the
    // limit then moves to 75 s.
    if (receiving_) receiveTimer_.start(receiveTimeout_);
  }

  void fail(HttpError::Kind kind) {
    if (failure_) return;
    // Set before the abort, which can emit finished at once and so lead to outcome. The first
    // failure is kept and later ones are ignored.
    failure_ = kind;
    reply_->abort();
  }

  QNetworkReply* reply_;
  // Refers to the pins in the client's options, so the client must outlive its running requests.
  const CertificatePins& pins_;
  std::chrono::milliseconds receiveTimeout_;
  QTimer connectTimer_;
  QTimer receiveTimer_;
  bool receiving_ = false;
  std::optional<HttpError::Kind> failure_;
};

}  // namespace

HttpClient::HttpClient(HttpClientOptions options, std::shared_ptr<QNetworkAccessManager> manager)
    : options_(std::move(options)), manager_(std::move(manager)) {
  // Requests never go through a system or application proxy.
  manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  // Set on the manager, so it holds for every client that shares it.
  manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// Only the address is kept: the interceptor must stay alive as long as the client sends.
void HttpClient::addInterceptor(HttpInterceptor& interceptor) { interceptors_.push_back(&interceptor); }

QUrl HttpClient::resolve(const QString& path, const QueryParameters& query) const {
  if (!path.startsWith(QLatin1Char('/'))) throw std::invalid_argument("request path must start with /");
  QUrl url = options_.baseUrl;
  QString basePath = url.path(QUrl::FullyEncoded);
  // Avoids a double slash: a base path of "/api/v1/" and "/users" give "/api/v1/users".
  if (basePath.endsWith(QLatin1Char('/'))) basePath.chop(1);
  url.setPath(basePath + path, QUrl::StrictMode);
  if (!query.isEmpty()) {
    QStringList items;
    for (const auto& [key, value] : query) {
      // Encoding both parts keeps a "&" or "=" in a value from splitting the query: "a&b" is sent
      // as "a%26b". Order and repeated keys are kept.
      items.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value)));
    }
    url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
  }
  if (!url.isValid() || url.isRelative()) throw std::invalid_argument("request path does not make a valid URL");
  return url;
}

HttpRequest HttpClient::makeRequest(QByteArray method, QUrl url,
                                    const std::optional<nlohmann::ordered_json>& body) const {
  HttpRequest request;
  // transmit compares the method with "GET" and "HEAD" exactly, so it has to be upper case.
  request.method = method.toUpper();
  request.url = std::move(url);
  request.headers = options_.defaultHeaders;
  if (body) request.body = encodeRequestBody(body);
  request.connectTimeout = options_.connectTimeout;
  request.receiveTimeout = options_.receiveTimeout;
  return request;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) {
  // Interceptors change this call's own copy of the request. What they throw here goes straight to
  // the caller, since onError is only asked about failures of transmit.
  for (HttpInterceptor* interceptor : interceptors_) co_await interceptor->onRequest(request);
  std::optional<HttpError> failure;
  try {
    co_return co_await transmit(request);
  } catch (const HttpError& error) {
    // Copied out because co_await is not allowed inside a catch handler.
    failure = error;
  }
  // The first interceptor to return a response ends the search; if none does, the original failure
  // is thrown.
  for (HttpInterceptor* interceptor : interceptors_) {
    if (auto answered = co_await interceptor->onError(request, *failure)) co_return std::move(*answered);
  }
  throw *failure;
}

QCoro::Task<HttpResponse> HttpClient::transmit(const HttpRequest& request) {
  QNetworkRequest networkRequest(request.url);
  for (const auto& [name, value] : request.headers.entries()) networkRequest.setRawHeader(name, value);
  // The defaults apply only where the request has no header of that name.
  if (!request.headers.contains("User-Agent")) networkRequest.setRawHeader("User-Agent", appUserAgent());
  if (request.body && !request.headers.contains("Content-Type")) {
    networkRequest.setRawHeader("Content-Type", "application/json");
  }
  // Manual on both settings keeps the manager's cookie jar out of the request and the response.
  networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

  // Without a body Qt writes no Content-Length, and a server would wait for
  // one: every method that may carry a body sends an empty one.
  const bool mayCarryBody = request.method != "GET" && request.method != "HEAD";
  QNetworkReply* sent = request.body || mayCarryBody
                            ? manager_->sendCustomRequest(networkRequest, request.method,
                                                          request.body.value_or(QByteArray()))
                            : manager_->sendCustomRequest(networkRequest, request.method);
  const LaterDeleted<QNetworkReply> reply(sent);
  // The reply owns the watch, so it is not deleted here. It is attached before control returns to
  // the event loop, so it misses no signal of the reply.
  auto* watch = new ReplyWatch(sent, request, options_.pins);
  co_await replyFinished(sent);
  co_return watch->outcome();
}

}  // namespace morvane
