/*
 * Turns one chosen location into three effects in a fixed order: the selection starts detached,
 * the connect request goes out, and the chooser closes last.
 */
#include "app/servers/location_choice.h"

#include "app/connection/connection_bloc.h"
#include "app/servers/server_list_bloc.h"
#include "app/shell/state/spawn_detached.h"

namespace morvane {

void onLocationChosen(const ServerLocation& location, ServerListBloc& servers, ConnectionBloc& connection,
                      const std::function<void()>& closeChooser) {
  spawnDetached(servers.selectLocation(location));
  connection.add(ConnectRequested{location.id});
  closeChooser();
}

}  // namespace morvane
