/*
 * Gives each kind of HttpError a fixed text, without the status or body of a response.
 */
#include "app/backend/http_error.h"

namespace morvane {

const char* HttpError::what() const noexcept {
  switch (kind_) {
    case Kind::BadResponse: return "bad response";
    case Kind::ConnectionTimeout: return "connection time-out";
    case Kind::SendTimeout: return "send time-out";
    case Kind::ReceiveTimeout: return "receive time-out";
    case Kind::BadCertificate: return "bad certificate";
    case Kind::Cancelled: return "cancelled";
    case Kind::ConnectionError: return "connection error";
    case Kind::Unknown: return "unknown";
  }
  // Reached only when `kind_` holds no listed value.
  return "unknown";
}

}  // namespace morvane
