/*
 * Derives the display name and the load percentage of a location from its fields.
 */
#include "app/servers/server_location.h"

#include <algorithm>

namespace morvane {

QString locationDisplayName(const ServerLocation& location) {
  if (!location.city) return location.countryName;
  return location.countryName + QStringLiteral(", ") + *location.city;
}

double loadPercent(const ServerLocation& location) {
  // Keeps zero and negative capacities out of the division below.
  if (location.maxConnections < 1) return 0.0;
  const double percent =
      static_cast<double>(location.currentConnections) / static_cast<double>(location.maxConnections) * 100.0;
  // 120 of 100 gives 100, and -10 of 100 gives 0.
  return std::clamp(percent, 0.0, 100.0);
}

}  // namespace morvane
