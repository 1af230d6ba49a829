/*
 * Turns a VPN state into the texts, colours and power action of the TV home, with plain functions
 * that keep no state and touch no widget. The look comes first, and powerAction then decides from
 * the look alone.
 */
#include "app/connection/tv/tv_home_look.h"

#include <algorithm>
#include <chrono>

#include "app/components/tv_colours.h"
#include "app/connection/home/home_look.h"
#include "app/connection/home/traffic_format.h"

namespace morvane {

namespace {

TvStatusLook withColour(bool connected, bool busy, QString title) {
  // Connected would win over busy, but no caller here passes both as true.
  const QColor colour = connected ? tv_colours::kGreen : busy ? tv_colours::kAmber : tv_colours::kSecondaryText;
  return {connected, busy, std::move(title), colour};
}

}  // namespace

TvStatusLook tvStatusLook(const VpnState& state) {
  const QString notConnected = QStringLiteral("Not Connected");
  if (const auto* connected = std::get_if<VpnConnected>(&state)) {
    // Holding VpnConnected is not enough, as the connection's own status decides. With
    // "connecting" the look is busy and amber, and with another value such as "failed" it is the
    // same as disconnected.
    const QString& status = connected->connection.status;
    if (status == QLatin1String("connected")) return withColour(true, false, QStringLiteral("Connected"));
    return withColour(false, status == QLatin1String("connecting"), notConnected);
  }
  if (std::holds_alternative<VpnConnecting>(state)) return withColour(false, true, QStringLiteral("Connecting…"));
  if (std::holds_alternative<VpnDisconnecting>(state)) {
    return withColour(false, true, QStringLiteral("Disconnecting…"));
  }
  // State types not named above, such as VpnPreparing and VpnError, end here, and so would a newly
  // added one, without a compile error.
  return withColour(false, false, notConnected);
}

PowerAction powerAction(const TvStatusLook& look) {
  // Busy is tested first, so a press during a change asks for nothing.
  if (look.busy) return PowerAction::Nothing;
  return look.connected ? PowerAction::Disconnect : PowerAction::Connect;
}

QString tvStatusLine(const VpnState& state, const QDateTime& now) {
  const auto* connected = std::get_if<VpnConnected>(&state);
  if (!connected || !connected->connection.startedAt) return QStringLiteral("Your IP is exposed");
  const qint64 elapsedMs = std::max<qint64>(0, connected->connection.startedAt->msecsTo(now));
  return formatElapsed(std::chrono::milliseconds(elapsedMs));
}

std::optional<QString> tvLocationPill(const VpnState& state) {
  const auto* connected = std::get_if<VpnConnected>(&state);
  if (!connected) return std::nullopt;
  return locationDisplayName(connected->connection.node);
}

TvStatFigures tvStatFigures(const VpnState& state) {
  const TrafficFigures figures = trafficFigures(state);
  const auto* connected = std::get_if<VpnConnected>(&state);
  const QString ping =
      connected ? QString::number(connected->stats.latency) + QStringLiteral("ms") : QStringLiteral("—");
  return {figures.upload, figures.download, ping};
}

}  // namespace morvane
