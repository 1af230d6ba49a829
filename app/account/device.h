#pragma once

#include <QString>
#include <cstddef>
#include <nlohmann/json.hpp>

#include "app/shell/state/value_equality.h"

namespace morvane {

// A device registered with the account, as GET /devices lists it.
struct Device {
  QString id;
  QString name = QStringLiteral("Unknown Device");
  QString platform = QStringLiteral("unknown");
  bool isCurrent = false;

  // Throws ModelFormatError when `id` is missing or a member has the wrong
  // type. `lastIp` (else `ipAddress`) and `lastSeenAt` are checked and dropped.
  static Device fromJson(const nlohmann::ordered_json& json);

  bool operator==(const Device&) const = default;
  std::size_t hash() const { return hashFields(id, name, platform, isCurrent); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::Device> : morvane::ValueHash {};
