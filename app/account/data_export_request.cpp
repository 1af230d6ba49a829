/*
 * Posts through the caller's client, which must outlive the coroutine, and moves the body out.
 */
#include "app/account/data_export_request.h"

namespace morvane {

QCoro::Task<nlohmann::ordered_json> requestDataExport(ApiClient& client) {
  HttpResponse response = co_await client.post(QStringLiteral("/users/me/export-data"));
  co_return std::move(response.body);
}

}  // namespace morvane
