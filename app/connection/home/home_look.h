#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/connection/vpn_state.h"

namespace morvane {

class AppL10n;

namespace home_colours {
inline const QColor kGreen = QColor::fromRgb(0x00FF87);
inline const QColor kAmber = QColor::fromRgb(0xFFB800);
inline const QColor kRed = QColor::fromRgb(0xFF2D55);
inline const QColor kCyan = QColor::fromRgb(0x00F0FF);
inline const QColor kViolet = QColor::fromRgb(0x7B2FFF);
}  // namespace home_colours

// What the connect button does when tapped.
enum class ConnectTap { Connect, Disconnect, Nothing };

// The connection state reduced to what the connect section shows. Preparing
// and failed connections look and act as disconnected.
struct ConnectSectionLook {
  bool connected = false;
  bool connecting = false;
  bool disconnecting = false;
  QColor colour;
  QString status;                  // as written: the button's description
  QString statusLabel;             // in capitals
  QString buttonName;              // what a tap on the button does
  std::optional<QString> caption;  // round the ring, in capitals; none while connected
  // The line under the label: the connection timer from `timerStart` while
  // connected, else `line`.
  QString line;
  std::optional<QDateTime> timerStart;
  double logoOpacity = 0.6;
  ConnectTap tap = ConnectTap::Connect;

  bool busy() const { return connecting || disconnecting; }
};

ConnectSectionLook connectSectionLook(const VpnState& state, const AppL10n& texts);

// The connected location's pill; none while connecting or disconnecting.
struct LocationCardLook {
  bool connected = false;  // any VpnConnected: green, with the protocol badge
  QString text;            // the node's name, else "Choose Location"
};

std::optional<LocationCardLook> locationCardLook(const VpnState& state);

// The figures card: the wave only while connected, "—" for each figure otherwise.
struct TrafficFigures {
  std::optional<double> waveAmplitude;  // 0..1, from the download
  QString upload;
  QString download;
  QString latency;
};

TrafficFigures trafficFigures(const VpnState& state);

// Rebuild rules: the section and the card follow only a change of the kind
// of state; the figures also follow new statistics while connected.
bool isOtherKind(const VpnState& previous, const VpnState& next);
bool trafficChanged(const VpnState& previous, const VpnState& next);

}  // namespace morvane
