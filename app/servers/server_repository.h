#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/backend/api_result.h"
#include "app/servers/server_location.h"
#include "app/servers/server_location_model.h"

namespace morvane {

// The locations and the user's favourite and recent ones, as results.
class ServerRepository {
 public:
  virtual ~ServerRepository() = default;

  virtual QCoro::Task<ApiResult<std::vector<ServerLocationModel>>> fetchLocations() = 0;
  virtual QCoro::Task<ApiResult<ServerLocationModel>> fetchBestLocation() = 0;

  // The stored favourite ids in the order added; any error reads as none.
  virtual QCoro::Task<ApiResult<QStringList>> readFavourites() = 0;
  // The stored recent locations, newest first; any error, one bad entry
  // included, reads as none.
  virtual QCoro::Task<ApiResult<std::vector<ServerLocation>>> readRecents() = 0;

  // Puts the location at the front of the stored recents (at most 10, no
  // two with one id). Fails with StorageFailure.
  virtual QCoro::Task<ApiResult<>> addRecent(ServerLocation location) = 0;
  // Removes the id from the stored favourites, or appends it when absent.
  // Fails with StorageFailure.
  virtual QCoro::Task<ApiResult<>> saveFavouriteToggle(QString id) = 0;
};

}  // namespace morvane
