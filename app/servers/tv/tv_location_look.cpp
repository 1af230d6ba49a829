/*
 * Turns the list state and single values of a location into what the TV chooser shows, with
 * functions that keep no state; favourites are found by walking all locations, so an id without a
 * location drops out.
 */
#include "app/servers/tv/tv_location_look.h"

#include <algorithm>
#include <cmath>

#include "app/components/tv_colours.h"
#include "app/servers/flag_emoji.h"

namespace morvane {

std::vector<ServerLocation> tvTabLocations(const ServerListState& state, TvLocationTab tab) {
  switch (tab) {
    case TvLocationTab::All:
      return state.locations;
    case TvLocationTab::Favorites: {
      std::vector<ServerLocation> favourites;
      std::copy_if(state.locations.begin(), state.locations.end(), std::back_inserter(favourites),
                   [&](const ServerLocation& location) { return state.favouriteIds.contains(location.id); });
      return favourites;
    }
    case TvLocationTab::Recent:
      return state.recents;
  }
  return {};
}

QString tvFlag(const QString& country) { return country.isEmpty() ? QString() : flagEmoji(country); }

// Cuts rather than rounds: 59.9 reads 59, in step with its green colour. Infinity and NaN read 0.
QString tvLoadText(double percent) {
  const double whole = std::isfinite(percent) ? std::trunc(percent) : 0;
  return QString::number(qint64(whole)) + QStringLiteral("% load");
}

// NaN fails both comparisons and so ends at red.
QColor tvLoadColour(double percent) {
  if (percent < 60) return tv_colours::kGreen;
  if (percent < 85) return tv_colours::kAmber;
  return tv_colours::kRed;
}

}  // namespace morvane
