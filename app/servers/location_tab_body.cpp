/*
 * Derives what a chooser tab shows from the list state, without changing it. locationTabBody picks
 * the locations for the tab, and serverTileInputs joins each of them with its favourite mark and
 * measured latency by id. An empty result carries a text instead of tiles.
 */
#include "app/servers/location_tab_body.h"

#include "app/servers/server_list_bloc.h"

namespace morvane {
namespace {

// Compares field by field. A further field that a tile shows has to be added here, or inputs
// differing only in it would count as equal.
bool sameLocation(const ServerLocation& a, const ServerLocation& b) {
  return a.id == b.id && a.name == b.name && a.country == b.country && a.countryName == b.countryName &&
         a.city == b.city && a.protocol == b.protocol && a.finalScore == b.finalScore &&
         a.currentConnections == b.currentConnections && a.maxConnections == b.maxConnections &&
         a.isFeatured == b.isFeatured && a.tags == b.tags && a.hostname == b.hostname && a.port == b.port;
}

// Walks the locations and not the favourite ids, which gives list order and drops ids that no
// location has.
std::vector<ServerLocation> favouritesOf(const ServerListState& state) {
  std::vector<ServerLocation> favourites;
  for (const ServerLocation& location : state.locations) {
    if (ServerListBloc::isFavourite(state, location.id)) favourites.push_back(location);
  }
  return favourites;
}

}  // namespace

bool ServerTileInputs::operator==(const ServerTileInputs& other) const {
  return sameLocation(location, other.location) && isFavourite == other.isFavourite &&
         latencyMs == other.latencyMs && probing == other.probing;
}

ServerTileInputs serverTileInputs(const ServerListState& state, const ServerLocation& location) {
  // No entry means not measured yet; an entry without a value means the probe gave none. For the
  // latter the latency is empty and probing is false.
  const auto measured = state.latencyMs.find(location.id);
  const bool hasHost = location.hostname && !location.hostname->isEmpty();
  return {.location = location,
          .isFavourite = ServerListBloc::isFavourite(state, location.id),
          .latencyMs = measured == state.latencyMs.end() ? std::nullopt : measured->second,
          .probing = hasHost && measured == state.latencyMs.end()};
}

LocationTabBody locationTabBody(const ServerListState& state, LocationTab tab) {
  const bool loading = state.status == ServerListStatus::loading;
  // Recents do not wait for the list, so they pass on even while it loads.
  if (loading && tab != LocationTab::recent) return {.loading = true, .emptyText = {}, .tiles = {}};

  std::vector<ServerLocation> shown;
  switch (tab) {
    case LocationTab::all:
      shown = ServerListBloc::filteredLocations(state);
      break;
    case LocationTab::favourites:
      shown = favouritesOf(state);
      break;
    case LocationTab::recent:
      shown = state.recents;
      break;
  }
  LocationTabBody body;
  for (const ServerLocation& location : shown) body.tiles.push_back(serverTileInputs(state, location));
  if (body.tiles.empty()) {
    body.emptyText = tab == LocationTab::recent ? QStringLiteral("No recent connections") : QStringLiteral("No servers found");
  }
  return body;
}

}  // namespace morvane
