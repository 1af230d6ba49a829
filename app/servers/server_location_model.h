#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/servers/server_location.h"

namespace morvane {

// A location's JSON is not what a location reads from.
class LocationFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The JSON form of a location, as the backend lists it and the recent list
// stores it.
struct ServerLocationModel : ServerLocation {
  // Reads an object; absent or null optional members take their defaults.
  // Throws LocationFormatError for a missing required text or a member of
  // the wrong type.
  static ServerLocationModel fromJson(const nlohmann::ordered_json& json);

  // The stored form of a plain location: no hostname, port 443 (toJson
  // writes neither).
  static ServerLocationModel fromLocation(const ServerLocation& location);

  // Every field but hostname and port, in a fixed order, null for absent
  // values. Throws LocationTagError when a tag is not a text.
  nlohmann::ordered_json toJson() const;
};

}  // namespace morvane
