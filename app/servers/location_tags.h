#pragma once

#include <QString>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace morvane {

// A tag that is not a text, found when it is read.
class LocationTagError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A location's tags as the backend listed them. The list is taken as a list
// of texts without checking its items, so one odd tag does not lose the whole
// location: reading that item (or writing the list out) fails instead.
class LocationTags {
 public:
  // `items` must be a JSON array.
  explicit LocationTags(nlohmann::ordered_json items);
  LocationTags(std::initializer_list<QString> texts);

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // Throws LocationTagError when the item is not a text, std::out_of_range past the end.
  QString at(std::size_t index) const;
  // The JSON array of the texts; throws LocationTagError when an item is not a text.
  nlohmann::ordered_json toJson() const;

  bool operator==(const LocationTags&) const = default;

 private:
  nlohmann::ordered_json items_;
};

}  // namespace morvane
