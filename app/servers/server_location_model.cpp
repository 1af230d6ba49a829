/*
 * Converts locations from and to JSON. Reading goes member by member through small helpers that
 * share one lookup, which treats an absent member like null; a required text then fails, while an
 * optional member falls back to a default or stays empty. A member of the wrong type ends in one
 * throwing function, so the error names the member. Writing leaves out hostname and port, so they
 * do not survive a round trip.
 */
#include "app/servers/server_location_model.h"

#include <limits>
#include <string>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// The member, or null when it is absent.
const Json& member(const Json& object, const char* key) {
  // Static because a reference to it is returned and must outlive the call.
  static const Json kNull;
  const auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

// Never returns, so code after a failed check can rely on the type.
[[noreturn]] void wrongType(const char* key, const char* expected) {
  throw LocationFormatError(std::string("location member ") + key + " must be " + expected);
}

// Null is not a string, so an absent member fails here as well.
QString requiredText(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_string()) wrongType(key, "a text");
  return QString::fromStdString(value.get<std::string>());
}

std::optional<QString> optionalText(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) wrongType(key, "a text");
  return QString::fromStdString(value.get<std::string>());
}

std::int64_t integerOr(const Json& object, const char* key, std::int64_t fallback) {
  const Json& value = member(object, key);
  if (value.is_null()) return fallback;
  // Unsigned values also count as integers in the library, and get converts them without a range
  // check, so 9223372036854775808 would turn negative if it were not refused here.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
    wrongType(key, "a 64-bit integer");
  }
  // Refuses floating-point values even when they are whole, such as 443.0.
  if (!value.is_number_integer()) wrongType(key, "an integer");
  return value.get<std::int64_t>();
}

int intOr(const Json& object, const char* key, int fallback) {
  const std::int64_t value = integerOr(object, key, fallback);
  // Compared before narrowing, because the cast would drop the high bits: 4294967296 would become
  // 0.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    wrongType(key, "a 32-bit integer");
  }
  return static_cast<int>(value);
}

double numberOr(const Json& object, const char* key, double fallback) {
  const Json& value = member(object, key);
  if (value.is_null()) return fallback;
  if (!value.is_number()) wrongType(key, "a number");
  return value.get<double>();
}

bool boolOr(const Json& object, const char* key, bool fallback) {
  const Json& value = member(object, key);
  if (value.is_null()) return fallback;
  if (!value.is_boolean()) wrongType(key, "true or false");
  return value.get<bool>();
}

std::optional<LocationTags> optionalTags(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_array()) wrongType(key, "a list");
  // A list holding a tag that is not a text passes here; the error comes when that tag is read or
  // written.
  return LocationTags(value);
}

Json textOrNull(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(); }

}  // namespace

ServerLocationModel ServerLocationModel::fromJson(const Json& json) {
  if (!json.is_object()) throw LocationFormatError("a location must be a JSON object");
  ServerLocationModel model;
  model.id = requiredText(json, "id");
  model.name = requiredText(json, "name");
  model.country = requiredText(json, "country");
  // Needs the country to be read already, since its code stands in for a missing name.
  model.countryName = optionalText(json, "countryName").value_or(model.country);
  model.city = optionalText(json, "city");
  // The fallback is the field's own initial value, which keeps this default in ServerLocation
  // alone; the score, counts, flag and port below work the same way.
  model.protocol = optionalText(json, "protocol").value_or(model.protocol);
  model.finalScore = numberOr(json, "finalScore", model.finalScore);
  model.currentConnections = integerOr(json, "currentConnections", model.currentConnections);
  model.maxConnections = integerOr(json, "maxConnections", model.maxConnections);
  model.isFeatured = boolOr(json, "isFeatured", model.isFeatured);
  model.tags = optionalTags(json, "tags");
  model.hostname = optionalText(json, "hostname");
  model.port = intOr(json, "port", model.port);
  return model;
}

ServerLocationModel ServerLocationModel::fromLocation(const ServerLocation& location) {
  ServerLocationModel model{location};
  // The copy brings these two along, so they are reset to what a stored location reads back as.
  model.hostname = std::nullopt;
  model.port = 443;
  return model;
}

Json ServerLocationModel::toJson() const {
  // ordered_json keeps insertion order, so the order of these assignments is the order in the
  // output.
  Json json = Json::object();
  json["id"] = id.toStdString();
  json["name"] = name.toStdString();
  json["country"] = country.toStdString();
  json["countryName"] = countryName.toStdString();
  json["city"] = textOrNull(city);
  json["protocol"] = protocol.toStdString();
  json["finalScore"] = finalScore;
  json["currentConnections"] = currentConnections;
  json["maxConnections"] = maxConnections;
  json["isFeatured"] = isFeatured;
  json["tags"] = tags ? tags->toJson() : Json();
  return json;
}

}  // namespace morvane
