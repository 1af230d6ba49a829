#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace morvane {

// Request headers in the order they were set; names compare without case.
class HttpHeaders {
 public:
  void set(const QByteArray& name, const QByteArray& value);
  std::optional<QByteArray> value(const QByteArray& name) const;
  bool contains(const QByteArray& name) const { return value(name).has_value(); }
  const QList<std::pair<QByteArray, QByteArray>>& entries() const { return entries_; }

 private:
  QList<std::pair<QByteArray, QByteArray>> entries_;
};

// Whether a request may refresh the session's tokens on its way: first, when
// the access token expires soon, and after a 401.
enum class TokenRefresh { allowed, never };

// One request as the HTTP client sends it. The body travels as the exact
// text that was signed.
struct HttpRequest {
  QByteArray method;  // upper case
  QUrl url;           // full URL, query included
  HttpHeaders headers;
  std::optional<QByteArray> body;
  std::chrono::milliseconds connectTimeout{0};  // zero: none
  std::chrono::milliseconds receiveTimeout{0};  // zero: none
  TokenRefresh tokenRefresh = TokenRefresh::allowed;
};

// The compact JSON text of a body; the empty text when there is no body or
// it cannot be encoded (such as text that is not valid UTF-8).
QByteArray encodeRequestBody(const std::optional<nlohmann::ordered_json>& body);

}  // namespace morvane
