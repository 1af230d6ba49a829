#pragma once

#include <QString>
#include <memory>

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The home screen in each state its connect section tells apart:
// "home-disconnected", "home-preparing", "home-connecting",
// "home-connected", "home-connected-still-connecting",
// "home-connected-other-status", "home-disconnecting" and "home-error".
void registerHomeShots(toolkit::ui::ShotRegistry& registry);

// The parts the privacy shots share with the home shots.
class ConnectionBloc;
struct VpnConnected;
std::shared_ptr<ConnectionBloc> stillConnection();
// Connected to Frankfurt 1 for 1:23:45, the connection's status text as given.
VpnConnected connectedAs(const QString& status);

}  // namespace morvane
