/*
 * Joins the parts of a request into one text, computes an HMAC over it and puts the result in the
 * request's headers. The time stamp is read once, so the signed text and the header carry the same
 * digits and a receiver can rebuild the text from what arrives.
 */
#include "app/backend/request_signing.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <utility>

namespace morvane {

QByteArray hmacSha256Hex(const QByteArray& key, const QByteArray& message) {
  return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256).toHex();
}

QByteArray requestSigningText(const QByteArray& timestamp, const QByteArray& method, const QByteArray& path,
                              const QByteArray& body) {
  return timestamp + '\n' + method.toUpper() + '\n' + path + '\n' +
         QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

RequestSigningInterceptor::RequestSigningInterceptor(const QString& signingKey, Clock clock)
    : key_(signingKey.toUtf8()), clock_(std::move(clock)) {
  // Calling an empty std::function throws, so a missing clock becomes the system's time here.
  if (!clock_) clock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

QCoro::Task<void> RequestSigningInterceptor::onRequest(HttpRequest& request) {
  const QByteArray timestamp = QByteArray::number(clock_());
  // path() leaves the query out, so query parameters are not covered by the signature.
  const QByteArray path = request.url.path(QUrl::FullyEncoded).toUtf8();
  const QByteArray text = requestSigningText(timestamp, request.method, path, request.body.value_or(QByteArray()));
  request.headers.set("X-Request-Timestamp", timestamp);
  request.headers.set("X-API-Signature", hmacSha256Hex(key_, text));
  co_return;
}

}  // namespace morvane
