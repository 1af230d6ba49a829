/*
 * Replaces and copies the flags object under one mutex, so a reader gets the old settings or the
 * new, not a mixture.
 */
#include "testbed/backend/feature_settings.h"

#include <stdexcept>

namespace morvane::testbed {

void FeatureSettings::set(nlohmann::ordered_json flags) {
  if (!flags.is_object()) throw std::invalid_argument("the feature settings are a JSON object");
  std::lock_guard lock(mutex_);
  flags_ = std::move(flags);
}

nlohmann::ordered_json FeatureSettings::current() const {
  std::lock_guard lock(mutex_);
  return flags_;
}

}  // namespace morvane::testbed
