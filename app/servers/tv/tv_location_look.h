#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "app/servers/server_list_state.h"

namespace morvane {

// The TV chooser's tabs, in their order.
enum class TvLocationTab { All = 0, Favorites = 1, Recent = 2 };

// The tab's locations: all of them, the favourites in the order of all, or
// the recents.
std::vector<ServerLocation> tvTabLocations(const ServerListState& state, TvLocationTab tab);

// The flag of a country code; nothing for an empty code.
QString tvFlag(const QString& country);

// The whole part of the load: "59% load" for 59.9.
QString tvLoadText(double percent);
// Green below 60 %, amber below 85 %, red from 85 % and for a value that is
// not a number.
QColor tvLoadColour(double percent);

}  // namespace morvane
