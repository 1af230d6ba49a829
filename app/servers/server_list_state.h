#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "app/servers/server_location.h"
#include "app/shell/state/value_equality.h"

namespace morvane {

enum class ServerListStatus { initial, loading, loaded };

// The fields copyWith may replace; an absent one keeps its value, so a copy
// never clears the best location.
struct ServerListStateChanges {
  std::optional<ServerListStatus> status{};
  std::optional<std::vector<ServerLocation>> locations{};
  std::optional<std::vector<ServerLocation>> recents{};
  std::optional<std::set<QString>> favouriteIds{};
  std::optional<ServerLocation> bestLocation{};
  std::optional<QString> searchQuery{};
  std::optional<std::map<QString, std::optional<int>>> latencyMs{};
};

// What the location chooser shows. Equal when every field is.
struct ServerListState {
  ServerListStatus status = ServerListStatus::initial;
  std::vector<ServerLocation> locations{};
  std::vector<ServerLocation> recents{};
  std::set<QString> favouriteIds{};
  std::optional<ServerLocation> bestLocation{};
  QString searchQuery{};
  // By location id; none where the probe failed.
  std::map<QString, std::optional<int>> latencyMs{};

  // e.g. state.copyWith({.status = ServerListStatus::loading})
  ServerListState copyWith(ServerListStateChanges changes) const;

  bool operator==(const ServerListState&) const = default;
  std::size_t hash() const {
    return hashFields(status, locations, recents, favouriteIds, bestLocation, searchQuery, latencyMs);
  }
};

}  // namespace morvane

template <>
struct std::hash<morvane::ServerListState> : morvane::ValueHash {};
