/*
 * The defaults change nothing: requests go on untouched and errors are passed on.
 */
#include "app/backend/http_interceptor.h"

namespace morvane {

QCoro::Task<void> HttpInterceptor::onRequest(HttpRequest&) { co_return; }

QCoro::Task<std::optional<HttpResponse>> HttpInterceptor::onError(const HttpRequest&, const HttpError&) {
  co_return std::nullopt;
}

}  // namespace morvane
