#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

namespace morvane {

// A response as the HTTP client hands it back: its status and its body,
// decoded when the response is labelled as JSON, else its text (null when
// empty).
struct HttpResponse {
  int status = 0;
  nlohmann::ordered_json body;
};

// The HTTP client's failure. Only a bad response carries the response.
class HttpError : public std::exception {
 public:
  enum class Kind {
    BadResponse,
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    Cancelled,
    ConnectionError,
    Unknown,
  };

  explicit HttpError(Kind kind) : kind_(kind) {}
  explicit HttpError(HttpResponse response) : kind_(Kind::BadResponse), response_(std::move(response)) {}

  Kind kind() const { return kind_; }
  const std::optional<HttpResponse>& response() const { return response_; }
  const char* what() const noexcept override;

 private:
  Kind kind_;
  std::optional<HttpResponse> response_;
};

}  // namespace morvane
