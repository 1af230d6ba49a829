/*
 * Converts the tunnel status to its wire text and back through one table, which is indexed by enum
 * value when writing and searched by text when reading.
 */
#include "app/connection/vpn_tunnel_status.h"

#include <array>
#include <utility>

#include "contract/vpn_status_events.h"

namespace morvane {
namespace {

// Row order must match the enum's declaration order, because vpnTunnelStatusName indexes by value:
// connected is 3, so it reads the fourth row.
constexpr std::array<std::pair<VpnTunnelStatus, std::string_view>, 6> kNames{{
    {VpnTunnelStatus::idle, contract::status::kIdle},
    {VpnTunnelStatus::preparing, contract::status::kPreparing},
    {VpnTunnelStatus::connecting, contract::status::kConnecting},
    {VpnTunnelStatus::connected, contract::status::kConnected},
    {VpnTunnelStatus::disconnecting, contract::status::kDisconnecting},
    {VpnTunnelStatus::failed, contract::status::kFailed},
}};

}  // namespace

std::string_view vpnTunnelStatusName(VpnTunnelStatus status) {
  return kNames.at(static_cast<std::size_t>(status)).second;
}

QString toString(VpnTunnelStatus status) {
  const std::string_view name = vpnTunnelStatusName(status);
  return QStringLiteral("VpnTunnelStatus.") +
         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

VpnTunnelStatus parseVpnStatus(std::string_view text) {
  for (const auto& [status, name] : kNames) {
    // Idle is skipped since the fallback below returns it anyway.
    if (status != VpnTunnelStatus::idle && name == text) return status;
  }
  return VpnTunnelStatus::idle;
}

}  // namespace morvane
