#pragma once

#include <functional>

#include "app/servers/server_location.h"

namespace morvane {

class ConnectionBloc;
class ServerListBloc;

// A tap on a tile or on the Smart Pick card: records the location as the
// newest recent without waiting for it, connects to it (a server switch
// when a connection is up) and closes the chooser.
void onLocationChosen(const ServerLocation& location, ServerListBloc& servers, ConnectionBloc& connection,
                      const std::function<void()>& closeChooser);

}  // namespace morvane
