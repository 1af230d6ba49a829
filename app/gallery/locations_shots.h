#pragma once

#include <memory>

#include "app/servers/server_list_state.h"
#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

class ServerListBloc;

// The location chooser: loading, loaded with latencies, a search without a
// match, the favourites and the recents.
void registerLocationsShots(toolkit::ui::ShotRegistry& registry);

// The parts the TV chooser's shots share: six locations, two of them
// favourites, two recents, latencies partly measured; and a server list that
// shows a given state and never loads.
ServerListState loadedLocationsState();
std::shared_ptr<ServerListBloc> stillServerList(ServerListState state);

}  // namespace morvane
