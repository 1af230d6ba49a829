/*
 * Answers questions about server locations from two sources: the backend, reached through
 * LocationsApi, and two string lists in the preferences store. Reads of those lists turn an
 * exception or an absent list into an empty success. Writes load the list, edit it in memory and
 * save it whole, and report one StorageFailure whatever went wrong. No list is kept between calls,
 * so the store is the only state behind favourites and recents.
 */
#include "app/servers/server_repository_impl.h"

#include <string>
#include <utility>

#include "app/backend/api_result_of.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// One entry that fails to parse or convert throws out of the loop, so the caller gets no list at
// all, not a shorter one.
std::vector<ServerLocation> decodeRecents(const QStringList& entries) {
  std::vector<ServerLocation> locations;
  locations.reserve(entries.size());
  for (const QString& entry : entries)
    locations.push_back(ServerLocationModel::fromJson(Json::parse(entry.toStdString())));
  return locations;
}

// Whether a stored recent entry is the location with `id`. Throws when the
// entry is not the JSON text of an object: the list cannot be edited safely then.
bool isRecentOf(const QString& entry, const std::string& id) {
  const Json json = Json::parse(entry.toStdString());
  if (!json.is_object()) throw LocationFormatError("a recent location must be a JSON object");
  const auto storedId = json.find("id");
  // An object with no id, or with one that is not a string, counts as another location and is
  // kept.
  return storedId != json.end() && storedId->is_string() && storedId->get<std::string>() == id;
}

ApiResult<> storageResult(bool written) {
  if (written) return SuccessResult<void>{};
  return FailureResult{StorageFailure()};
}

}  // namespace

ServerRepositoryImpl::ServerRepositoryImpl(std::shared_ptr<LocationsApi> api) : api_(std::move(api)) {}

QCoro::Task<ApiResult<std::vector<ServerLocationModel>>> ServerRepositoryImpl::fetchLocations() {
  return apiResultOf(api_->fetchLocations());
}

QCoro::Task<ApiResult<ServerLocationModel>> ServerRepositoryImpl::fetchBestLocation() {
  return apiResultOf(api_->fetchBestLocation());
}

QCoro::Task<ApiResult<QStringList>> ServerRepositoryImpl::readFavourites() {
  QStringList favourites;
  try {
    const auto store = co_await PreferencesStore::instance();
    // An absent key gives an empty list here, without going through the catch.
    favourites = store->getStringList(prefs::kVpnFavorites).value_or(QStringList());
  } catch (...) {
    favourites.clear();
  }
  co_return SuccessResult<QStringList>{favourites};
}

QCoro::Task<ApiResult<std::vector<ServerLocation>>> ServerRepositoryImpl::readRecents() {
  std::vector<ServerLocation> recents;
  try {
    const auto store = co_await PreferencesStore::instance();
    recents = decodeRecents(store->getStringList(prefs::kVpnRecents).value_or(QStringList()));
  } catch (...) {
    recents.clear();
  }
  co_return SuccessResult<std::vector<ServerLocation>>{recents};
}

QCoro::Task<ApiResult<>> ServerRepositoryImpl::addRecent(ServerLocation location) {
  bool written = false;
  try {
    const auto store = co_await PreferencesStore::instance();
    QStringList entries = store->getStringList(prefs::kVpnRecents).value_or(QStringList());
    const std::string id = location.id.toStdString();
    // Removing the old entry before the prepend keeps ids unique and moves a repeated location to
    // the front. A throw here comes before the save, so the stored list stays as it was.
    entries.removeIf([&](const QString& entry) { return isRecentOf(entry, id); });
    // The entry holds only what the model writes to JSON; the hostname and port are not part of
    // it.
    entries.prepend(QString::fromStdString(ServerLocationModel::fromLocation(location).toJson().dump()));
    while (entries.size() > kMaxRecents) entries.removeLast();
    written = co_await store->setStringList(prefs::kVpnRecents, entries);
  } catch (...) {
    written = false;
  }
  co_return storageResult(written);
}

QCoro::Task<ApiResult<>> ServerRepositoryImpl::saveFavouriteToggle(QString id) {
  bool written = false;
  try {
    const auto store = co_await PreferencesStore::instance();
    QStringList favourites = store->getStringList(prefs::kVpnFavorites).value_or(QStringList());
    // Only the first match goes: toggling a in [a, b, a] leaves [b, a], so the id is still a
    // favourite.
    if (const auto at = favourites.indexOf(id); at >= 0) {
      favourites.removeAt(at);
    } else {
      favourites.append(id);
    }
    written = co_await store->setStringList(prefs::kVpnFavorites, favourites);
  } catch (...) {
    written = false;
  }
  co_return storageResult(written);
}

}  // namespace morvane
