/*
 * Turns the repository's answers, the user's actions and the probes' results into one
 * ServerListState, which is replaced through copyWith and emitState. Loading gathers the lists
 * first, puts them into the state together and then starts the latency probes, whose results
 * arrive one by one. A change is built on the state current at that moment, so work that overlaps
 * does not undo other work. Searching leaves the stored list alone: the matches are worked out
 * from a given state when asked for.
 */
#include "app/servers/server_list_bloc.h"

#include <utility>

#include "app/servers/tcp_latency.h"
#include "app/shell/state/spawn_detached.h"

namespace morvane {
namespace {

// Counts the newly chosen location too, so at most nine earlier ones stay beside it.
constexpr std::size_t kMaxRecents = 10;

// Takes whatever element type the repository's lists hold, as long as a ServerLocation can be made
// from it.
template <typename Location>
std::vector<ServerLocation> asLocations(const std::vector<Location>& locations) {
  return std::vector<ServerLocation>(locations.begin(), locations.end());
}

// The caller must pass the query in lower case already. The country code is not compared, so "de"
// does not find Germany by its code, and a location without a city is matched by its names alone.
bool matches(const ServerLocation& location, const QString& lowerQuery) {
  return location.countryName.toLower().contains(lowerQuery) || location.name.toLower().contains(lowerQuery) ||
         (location.city && location.city->toLower().contains(lowerQuery));
}

}  // namespace

ServerListBloc::ServerListBloc(std::shared_ptr<ServerRepository> repository, LatencyProbe probe)
    : MethodStateHolder(ServerListState{}), repository_(std::move(repository)), probe_(std::move(probe)) {}

ServerListBloc::LatencyProbe ServerListBloc::defaultProbe() {
  return [](QString host, int port) { return measureTcpLatency(std::move(host), port); };
}

QCoro::Task<> ServerListBloc::loadLocations() {
  // Holds the object until this coroutine ends, since the chooser may let go of it while an answer
  // is still pending.
  auto self = keepAlive();
  emitState(state().copyWith({.status = ServerListStatus::loading}));

  // All four run at once: tasks start when made.
  auto locationsTask = repository_->fetchLocations();
  auto recentsTask = repository_->readRecents();
  auto favouritesTask = repository_->readFavourites();
  auto bestTask = repository_->fetchBestLocation();
  // Waiting in turn costs no extra time: the whole takes about as long as the slowest of the four.
  const auto locationsResult = co_await std::move(locationsTask);
  const auto recentsResult = co_await std::move(recentsTask);
  const auto favouritesResult = co_await std::move(favouritesTask);
  const auto bestResult = co_await std::move(bestTask);

  // Nothing failing here is shown: the chooser is then empty.
  auto locations = locationsResult.fold([](const AppFailure&) { return std::vector<ServerLocation>(); },
                                        [](const auto& list) { return asLocations(list); });
  auto recents = recentsResult.fold([](const AppFailure&) { return std::vector<ServerLocation>(); },
                                    [](const auto& list) { return asLocations(list); });
  auto favourites =
      favouritesResult.fold([](const AppFailure&) { return std::set<QString>(); },
                            [](const QStringList& ids) { return std::set<QString>(ids.begin(), ids.end()); });
  auto best = bestResult.fold([](const AppFailure&) { return std::optional<ServerLocation>(); },
                              [](const ServerLocation& location) { return std::optional<ServerLocation>(location); });

  // One change for all of them, so a listener does not see new locations with old favourites.
  // Fields not named here, such as a query typed while loading, keep their value.
  emitState(state().copyWith({.status = ServerListStatus::loaded,
                              .locations = std::move(locations),
                              .recents = std::move(recents),
                              .favouriteIds = std::move(favourites),
                              .bestLocation = std::move(best)}));
  // A chooser closed during the load gets no probes.
  if (!isClosed()) spawnDetached(probeLatencies());
}

QCoro::Task<> ServerListBloc::probeLatencies() {
  auto self = keepAlive();
  // A copy: a probe that ends at once replaces the state while this loop runs.
  const std::vector<ServerLocation> locations = state().locations;
  std::vector<QCoro::Task<>> probes;
  for (const ServerLocation& location : locations) {
    // A skipped location gets no entry in latencyMs, while a failed probe gets an entry without a
    // value.
    if (location.hostname && !location.hostname->isEmpty()) {
      probes.push_back(probeLatency(location.id, *location.hostname, location.port));
    }
  }
  // The probes are all under way by now; this loop just waits for the last, in whatever order they
  // end.
  for (auto& probe : probes) co_await std::move(probe);
}

QCoro::Task<> ServerListBloc::probeLatency(QString id, QString host, int port) {
  auto self = keepAlive();
  const std::optional<int> latency = co_await probe_(std::move(host), port);
  if (isClosed()) co_return;
  // Merged into the state as it is now, so results never overwrite each other.
  auto latencies = state().latencyMs;
  latencies[id] = latency;
  emitState(state().copyWith({.latencyMs = std::move(latencies)}));
}

QCoro::Task<> ServerListBloc::selectLocation(ServerLocation location) {
  auto self = keepAlive();
  // The outcome is not looked at: if storing fails, the recents in the state change all the same.
  co_await repository_->addRecent(location);

  // The chosen location goes first and its older entry is left out. Choosing loc-4 from loc-11 to
  // loc-2 gives loc-4, loc-11 and so on down to loc-5, then loc-3 and loc-2.
  std::vector<ServerLocation> recents{location};
  for (const ServerLocation& recent : state().recents) {
    if (recents.size() == kMaxRecents) break;
    if (recent.id != location.id) recents.push_back(recent);
  }
  emitState(state().copyWith({.recents = std::move(recents)}));
}

QCoro::Task<> ServerListBloc::toggleFavourite(QString id) {
  auto self = keepAlive();
  auto favourites = state().favouriteIds;
  // erase returns how many ids it removed; 0 means the id was not a favourite and is added.
  if (!favourites.erase(id)) favourites.insert(id);
  // Emitted before the write is awaited, so the star changes without waiting for the store.
  emitState(state().copyWith({.favouriteIds = std::move(favourites)}));
  co_await repository_->saveFavouriteToggle(std::move(id));
}

void ServerListBloc::setSearchQuery(QString text) { emitState(state().copyWith({.searchQuery = std::move(text)})); }

// Keeps the list's order. The query is lowered once here but not trimmed, so " germany" with its
// leading space finds nothing in "germany".
std::vector<ServerLocation> ServerListBloc::filteredLocations(const ServerListState& state) {
  if (state.searchQuery.isEmpty()) return state.locations;
  const QString query = state.searchQuery.toLower();
  std::vector<ServerLocation> found;
  for (const ServerLocation& location : state.locations) {
    if (matches(location, query)) found.push_back(location);
  }
  return found;
}

bool ServerListBloc::isFavourite(const ServerListState& state, const QString& id) {
  return state.favouriteIds.contains(id);
}

}  // namespace morvane
