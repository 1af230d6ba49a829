#pragma once

#include <mutex>
#include <nlohmann/json.hpp>

namespace morvane::testbed {

// The object GET /settings/features answers, members in the order they were
// set; empty (every flag left to the app's default) until a test sets one.
// Safe to use from the server's threads.
class FeatureSettings {
 public:
  // Throws std::invalid_argument unless `flags` is a JSON object.
  void set(nlohmann::ordered_json flags);
  nlohmann::ordered_json current() const;

 private:
  mutable std::mutex mutex_;
  nlohmann::ordered_json flags_ = nlohmann::ordered_json::object();
};

}  // namespace morvane::testbed
