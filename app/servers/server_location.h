#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/servers/location_tags.h"
#include "app/shell/state/value_equality.h"

namespace morvane {

// One of the service's server locations. Two locations are equal when their
// id, country, protocol and score are; the other fields do not count.
struct ServerLocation {
  QString id{};
  QString name{};
  QString country{};  // two-letter country code
  QString countryName{};
  std::optional<QString> city{};
  QString protocol = QStringLiteral("vless_reality");
  double finalScore = 80.0;
  std::int64_t currentConnections = 0;
  std::int64_t maxConnections = 500;
  bool isFeatured = false;
  std::optional<LocationTags> tags{};
  std::optional<QString> hostname{};
  int port = 443;

  bool operator==(const ServerLocation& other) const {
    return id == other.id && country == other.country && protocol == other.protocol && finalScore == other.finalScore;
  }
  std::size_t hash() const { return hashFields(id, country, protocol, finalScore); }
};

// "Country" or "Country, City".
QString locationDisplayName(const ServerLocation& location);

// How full the location is, 0 to 100; 0 when it takes no connections at all.
double loadPercent(const ServerLocation& location);

}  // namespace morvane

template <>
struct std::hash<morvane::ServerLocation> : morvane::ValueHash {};
