/*
 * Keeps a location's tags as raw JSON and checks each item when it is read, so that an odd tag
 * fails there and not at construction.
 */
#include "app/servers/location_tags.h"

#include <string>
#include <utility>

namespace morvane {

LocationTags::LocationTags(nlohmann::ordered_json items) : items_(std::move(items)) {
  if (!items_.is_array()) throw std::invalid_argument("tags must be a JSON array");
}

LocationTags::LocationTags(std::initializer_list<QString> texts) : items_(nlohmann::ordered_json::array()) {
  for (const QString& text : texts) items_.push_back(text.toStdString());
}

QString LocationTags::at(std::size_t index) const {
  // Checked by hand, as indexing a const JSON array past its end is undefined.
  if (index >= items_.size()) throw std::out_of_range("no tag " + std::to_string(index));
  const auto& item = items_[index];
  if (!item.is_string()) throw LocationTagError("tag " + std::to_string(index) + " is not a text");
  return QString::fromStdString(item.get<std::string>());
}

nlohmann::ordered_json LocationTags::toJson() const {
  // Called just for its exception: the array leaves whole or not at all.
  for (std::size_t index = 0; index < items_.size(); ++index) at(index);
  return items_;
}

}  // namespace morvane
