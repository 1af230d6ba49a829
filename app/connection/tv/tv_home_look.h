#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/connection/vpn_state.h"

namespace morvane {

// The connection state as the TV status card shows it.
struct TvStatusLook {
  bool connected = false;
  bool busy = false;
  QString title;
  QColor colour;
};

TvStatusLook tvStatusLook(const VpnState& state);

enum class PowerAction { Connect, Disconnect, Nothing };

PowerAction powerAction(const TvStatusLook& look);

// The time connected while a start is known (zero for a start still ahead),
// else "Your IP is exposed".
QString tvStatusLine(const VpnState& state, const QDateTime& now);

// The connected location's name for the pill; none unless connected.
std::optional<QString> tvLocationPill(const VpnState& state);

struct TvStatFigures {
  QString upload;
  QString download;
  QString ping;
};

TvStatFigures tvStatFigures(const VpnState& state);

}  // namespace morvane
