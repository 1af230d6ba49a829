#pragma once

#include <QCoroTask>
#include <memory>
#include <vector>

#include "app/backend/api_client.h"
#include "app/servers/server_location_model.h"

namespace morvane {

// The backend's location list. Whatever fails leaves as the AppFailure of
// mapApiError.
class LocationsApi {
 public:
  explicit LocationsApi(std::shared_ptr<ApiClient> client);

  // GET /locations: every listed location in order; a null body lists none.
  QCoro::Task<std::vector<ServerLocationModel>> fetchLocations();
  // GET /locations again: the first listed location, which the backend ranks
  // best; an empty list fails with UnknownFailure.
  QCoro::Task<ServerLocationModel> fetchBestLocation();

 private:
  QCoro::Task<std::vector<ServerLocationModel>> listLocations();

  std::shared_ptr<ApiClient> client_;
};

}  // namespace morvane
