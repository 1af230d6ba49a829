#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include "app/shell/state/value_equality.h"

namespace morvane {

// Whether support agents are available now.
struct AgentStatus {
  bool online = false;

  // A body that is not an object reads as offline. Throws ModelFormatError
  // when `online` is not a boolean or `queueDepth` not a number.
  static AgentStatus fromJson(const nlohmann::ordered_json& body);

  bool operator==(const AgentStatus&) const = default;
  std::size_t hash() const { return hashFields(online); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::AgentStatus> : morvane::ValueHash {};
