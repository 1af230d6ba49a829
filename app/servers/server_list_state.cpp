/*
 * Builds the next list state from the current one: the whole state is copied first, then the given
 * fields overwrite their counterparts, so the source state stays unchanged.
 */
#include "app/servers/server_list_state.h"

#include <utility>

namespace morvane {

ServerListState ServerListState::copyWith(ServerListStateChanges changes) const {
  ServerListState next = *this;
  if (changes.status) next.status = *changes.status;
  // The changes were passed by value, so their contents can be moved out instead of copied.
  if (changes.locations) next.locations = std::move(*changes.locations);
  if (changes.recents) next.recents = std::move(*changes.recents);
  if (changes.favouriteIds) next.favouriteIds = std::move(*changes.favouriteIds);
  if (changes.bestLocation) next.bestLocation = std::move(*changes.bestLocation);
  if (changes.searchQuery) next.searchQuery = std::move(*changes.searchQuery);
  if (changes.latencyMs) next.latencyMs = std::move(*changes.latencyMs);
  return next;
}

}  // namespace morvane
