#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "app/backend/http_interceptor.h"

namespace morvane {

// HMAC-SHA256 (RFC 2104) as lower-case hexadecimal.
QByteArray hmacSha256Hex(const QByteArray& key, const QByteArray& message);

// What a request signature covers: time stamp, method, the URL's path and
// the SHA-256 of the body text, one per line.
QByteArray requestSigningText(const QByteArray& timestamp, const QByteArray& method, const QByteArray& path,
                              const QByteArray& body);

// Signs every request: "X-Request-Timestamp" (milliseconds since the epoch)
// and "X-API-Signature", the HMAC of the signing text keyed with the UTF-8
// bytes of the signing key as text.
class RequestSigningInterceptor : public HttpInterceptor {
 public:
  using Clock = std::function<qint64()>;  // milliseconds since the epoch

  explicit RequestSigningInterceptor(const QString& signingKey, Clock clock = {});

  QCoro::Task<void> onRequest(HttpRequest& request) override;

 private:
  QByteArray key_;
  Clock clock_;
};

}  // namespace morvane
