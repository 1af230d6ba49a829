#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/servers/server_list_state.h"
#include "app/servers/server_location.h"

namespace morvane {

// The chooser's tabs, in their order.
enum class LocationTab { all, favourites, recent };

// What one tile of the chooser shows.
struct ServerTileInputs {
  ServerLocation location;
  bool isFavourite = false;
  std::optional<int> latencyMs;  // none: not measured, or the probe failed
  // A probe is still out for it: it has a hostname and no result yet.
  bool probing = false;

  // Every field counts: a tile must change when any input does, and two
  // locations with one id and score may differ in their names.
  bool operator==(const ServerTileInputs& other) const;
};

ServerTileInputs serverTileInputs(const ServerListState& state, const ServerLocation& location);

// What a tab's body shows: a progress indicator, a centred text, or tiles.
struct LocationTabBody {
  bool loading = false;
  QString emptyText;  // when not loading and there are no tiles
  std::vector<ServerTileInputs> tiles;

  bool operator==(const LocationTabBody&) const = default;
};

// "All" lists the search's matches, "Favorites" the favourite locations in
// list order, both with progress while loading; "Recent" the recents, at
// once. Only "All" follows the search.
LocationTabBody locationTabBody(const ServerListState& state, LocationTab tab);

}  // namespace morvane
