#pragma once

#include <QCoroTask>
#include <optional>

#include "app/backend/http_error.h"
#include "app/backend/http_request.h"

namespace morvane {

// A step every request of an HTTP client passes through, in the order the
// interceptors were added.
class HttpInterceptor {
 public:
  virtual ~HttpInterceptor() = default;

  // May change the request before it is sent.
  virtual QCoro::Task<void> onRequest(HttpRequest& request);

  // May answer a failed request (as it was sent) in place of its error;
  // none passes the error on.
  virtual QCoro::Task<std::optional<HttpResponse>> onError(const HttpRequest& request, const HttpError& error);
};

}  // namespace morvane
