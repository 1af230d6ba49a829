#pragma once

#include <QString>
#include <string_view>

namespace morvane {

// The tunnel's status as the host reports it; the wire texts are the value
// names.
enum class VpnTunnelStatus { idle, preparing, connecting, connected, disconnecting, failed };

// The wire text: the value's name.
std::string_view vpnTunnelStatusName(VpnTunnelStatus status);

// "VpnTunnelStatus." followed by the value's name.
QString toString(VpnTunnelStatus status);

// The status a wire text names, compared exactly; any other text is idle.
VpnTunnelStatus parseVpnStatus(std::string_view text);

}  // namespace morvane
