/*
 * Fetches the location list and parses it into models. Both public calls go through listLocations,
 * which maps failures in one place, and each of them sends its own request.
 */
#include "app/servers/locations_api.h"

#include <exception>
#include <utility>

#include "app/backend/api_error_mapping.h"

namespace morvane {
namespace {

// One item that fails to parse fails the whole list; no partial result is returned.
std::vector<ServerLocationModel> readLocationList(const nlohmann::ordered_json& body) {
  if (body.is_null()) return {};
  if (!body.is_array()) throw LocationFormatError("the location list must be a JSON array");
  std::vector<ServerLocationModel> locations;
  locations.reserve(body.size());
  for (const auto& item : body) locations.push_back(ServerLocationModel::fromJson(item));
  return locations;
}

}  // namespace

LocationsApi::LocationsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<std::vector<ServerLocationModel>> LocationsApi::listLocations() {
  std::exception_ptr failure;
  try {
    const HttpResponse response = co_await client_->get(QStringLiteral("/locations"));
    co_return readLocationList(response.body);
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached just after a failure, whether of the request or of the parsing, since success has
  // already returned.
  throw mapApiError(failure);
}

QCoro::Task<std::vector<ServerLocationModel>> LocationsApi::fetchLocations() { return listLocations(); }

QCoro::Task<ServerLocationModel> LocationsApi::fetchBestLocation() {
  std::vector<ServerLocationModel> locations = co_await listLocations();
  // Thrown outside listLocations, so it leaves unmapped; front() needs a non-empty list.
  if (locations.empty()) throw UnknownFailure();
  co_return std::move(locations.front());
}

}  // namespace morvane
