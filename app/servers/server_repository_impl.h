/*
 * Declares the repository that joins the backend's locations with the saved lists, holding nothing
 * but the API handle.
 */
#pragma once

#include <memory>

#include "app/servers/locations_api.h"
#include "app/servers/server_repository.h"

namespace morvane {

// The backend's list through LocationsApi; favourites and recents in the
// preferences store.
class ServerRepositoryImpl : public ServerRepository {
 public:
  // Checked after the new entry is in front, so the entries dropped are the oldest.
  static constexpr int kMaxRecents = 10;

  explicit ServerRepositoryImpl(std::shared_ptr<LocationsApi> api);

  QCoro::Task<ApiResult<std::vector<ServerLocationModel>>> fetchLocations() override;
  QCoro::Task<ApiResult<ServerLocationModel>> fetchBestLocation() override;
  QCoro::Task<ApiResult<QStringList>> readFavourites() override;
  QCoro::Task<ApiResult<std::vector<ServerLocation>>> readRecents() override;
  QCoro::Task<ApiResult<>> addRecent(ServerLocation location) override;
  QCoro::Task<ApiResult<>> saveFavouriteToggle(QString id) override;

 private:
  // Must not be null: both fetches use it without a check.
  std::shared_ptr<LocationsApi> api_;
};

}  // namespace morvane
