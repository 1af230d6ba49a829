#pragma once

#include <QDateTime>
#include <QString>
#include <cstddef>
#include <nlohmann/json.hpp>

#include "app/shell/state/value_equality.h"

namespace morvane {

// One signed-in session of the account, as GET /sessions lists it.
struct Session {
  QString id;
  QString deviceName;
  QDateTime createdAt;
  bool isCurrent = false;

  // Throws ModelFormatError when `id` or `createdAt` is missing, a member has
  // the wrong type or a time stamp is no date-time. Without `deviceName` the
  // name is the label of `userAgent`; `isCurrent` falls back on `current`.
  // `platform` and `lastActiveAt` (else `lastUsedAt`) are checked and dropped.
  static Session fromJson(const nlohmann::ordered_json& json);

  bool operator==(const Session&) const = default;
  std::size_t hash() const { return hashFields(id, deviceName, createdAt, isCurrent); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::Session> : morvane::ValueHash {};
