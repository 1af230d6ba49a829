/*
 * Fills the route's scope with the two blocs that both screens take, then builds the screen that
 * suits the device.
 */
#include "app/shell/locations_route.h"

#include "app/connection/connection_bloc.h"
#include "app/servers/select_location_screen.h"
#include "app/servers/server_list_bloc.h"
#include "app/servers/tv/tv_select_location_screen.h"
#include "app/shell/service_locator.h"
#include "app/shell/state/spawn_detached.h"
#include "app/shell/tv_device.h"

namespace morvane {

std::unique_ptr<QWidget> buildLocationsPage(toolkit::ui::Route& route, toolkit::ui::Router& router) {
  // ServerListBloc is registered as a factory, so each page gets a new one.
  route.scope().provide<ServerListBloc>([] {
    auto servers = serviceLocator().get<ServerListBloc>();
    // Not awaited: the page is returned while the locations may still be loading.
    spawnDetached(servers->loadLocations());
    return servers;
  });
  // Lent, not provided, because this is the app's shared singleton.
  route.scope().lend(serviceLocator().get<ConnectionBloc>());
  if (isTvDevice()) {
    return std::make_unique<TvSelectLocationScreen>(route.scope().get<ServerListBloc>(),
                                                    route.scope().get<ConnectionBloc>(), router);
  }
  return std::make_unique<SelectLocationScreen>(route.scope().get<ServerListBloc>(),
                                                route.scope().get<ConnectionBloc>(), router);
}

}  // namespace morvane
