/*
 * Turns a VpnState into the plain values the home page shows, without touching a widget or keeping
 * anything between calls. For the connect section, flagsOf() first sorts the state, and
 * connectSectionLook() picks colour, texts and tap from the flags; the location card and the
 * figures go by the kind of state directly. The two comparisons at the end tell a caller whether a
 * new state needs showing.
 */
#include "app/connection/home/home_look.h"

#include <algorithm>

#include "app/connection/home/traffic_format.h"
#include "app/l10n/app_l10n.h"
#include "app/servers/server_location.h"

namespace morvane {
namespace {

// The download at which the wave is full: 1'000'000 gives 0.5, and 2'000'000 or more gives 1.0.
constexpr double kFullWaveDownload = 2'000'000;

// The connect section's three flags; only a tunnel reported up counts as
// connected, and a VpnConnected still marked "connecting" as busy.
struct ConnectionFlags {
  bool connected = false;
  bool connecting = false;
  bool disconnecting = false;
};

// At most one flag is set. A VpnConnected with any other status, such as "stale", sets none and so
// looks disconnected, as do VpnPreparing and VpnError.
ConnectionFlags flagsOf(const VpnState& state) {
  if (const auto* connected = std::get_if<VpnConnected>(&state)) {
    const QString& status = connected->connection.status;
    return {status == QLatin1String("connected"), status == QLatin1String("connecting"), false};
  }
  if (std::holds_alternative<VpnConnecting>(state)) return {false, true, false};
  if (std::holds_alternative<VpnDisconnecting>(state)) return {false, false, true};
  return {};
}

}  // namespace

ConnectSectionLook connectSectionLook(const VpnState& state, const AppL10n& texts) {
  const ConnectionFlags flags = flagsOf(state);
  ConnectSectionLook look;
  look.connected = flags.connected;
  look.connecting = flags.connecting;
  look.disconnecting = flags.disconnecting;
  if (flags.connected) {
    look.colour = home_colours::kGreen;
    look.status = texts.statusProtected();
    look.statusLabel = look.status.toUpper();
    look.buttonName = texts.disconnectAction();
    // flags.connected is set for a VpnConnected alone, so this std::get cannot throw.
    look.timerStart = std::get<VpnConnected>(state).connection.startedAt;
    look.logoOpacity = 1.0;
    look.tap = ConnectTap::Disconnect;
    return look;
  }
  look.line = texts.realIpVisible();
  look.buttonName = texts.tapToConnect();
  if (look.busy()) {
    look.colour = home_colours::kAmber;
    look.status = flags.connecting ? texts.connecting() : texts.disconnecting();
    look.statusLabel = look.status.toUpper();
    // While disconnecting, the ring keeps the tap-to-connect text although the status says
    // otherwise.
    look.caption = (flags.connecting ? texts.connecting() : texts.tapToConnect()).toUpper();
    look.logoOpacity = 0.85;
    look.tap = ConnectTap::Nothing;
    return look;
  }
  // The opacity of 0.6 and the Connect tap are the struct's defaults and stay as they are.
  look.colour = home_colours::kRed;
  look.status = texts.statusExposed();
  look.statusLabel = look.status.toUpper();
  look.caption = texts.tapToConnect().toUpper();
  return look;
}

std::optional<LocationCardLook> locationCardLook(const VpnState& state) {
  if (std::holds_alternative<VpnConnecting>(state) || std::holds_alternative<VpnDisconnecting>(state)) {
    return std::nullopt;
  }
  // The status is not looked at, unlike in the connect section: with "connecting" the section is
  // amber while the card already shows the node.
  if (const auto* connected = std::get_if<VpnConnected>(&state)) {
    return LocationCardLook{true, locationDisplayName(connected->connection.node)};
  }
  return LocationCardLook{false, QStringLiteral("Choose Location")};
}

TrafficFigures trafficFigures(const VpnState& state) {
  const auto* connected = std::get_if<VpnConnected>(&state);
  if (!connected) {
    const QString none = QStringLiteral("—");
    return {std::nullopt, none, none, none};
  }
  const ConnectionStats& stats = connected->stats;
  // A download of 5'000'000 gives 2.5, which the clamp cuts to 1.0.
  return {std::clamp(double(stats.download) / kFullWaveDownload, 0.0, 1.0), formatBytes(stats.upload),
          formatBytes(stats.download), QString::number(stats.latency) + QStringLiteral(" ms")};
}

// index() is the position of the held alternative, so two VpnErrors with different messages are of
// the same kind.
bool isOtherKind(const VpnState& previous, const VpnState& next) { return previous.index() != next.index(); }

// Within one kind only two VpnConnected can differ in their figures; a new status with equal
// statistics does not count.
bool trafficChanged(const VpnState& previous, const VpnState& next) {
  if (isOtherKind(previous, next)) return true;
  const auto* before = std::get_if<VpnConnected>(&previous);
  const auto* after = std::get_if<VpnConnected>(&next);
  return before && after && before->stats != after->stats;
}

}  // namespace morvane
