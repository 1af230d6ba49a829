#pragma once

#include <QDateTime>
#include <QString>
#include <cstddef>
#include <optional>

#include "app/servers/server_location.h"
#include "app/shell/state/value_equality.h"

namespace morvane {

// One server-side connection of the backend, as the app knows it. Equal when
// every field is.
struct ActiveConnection {
  QString id;  // the backend's connection id
  ServerLocation node;
  QString protocol;
  QString status;  // "connecting" when obtained, "connected" once up or restored
  // The local time the connect answer arrived, or the backend's start time of
  // a restored connection; the home screen's timer counts from it.
  std::optional<QDateTime> startedAt;

  bool operator==(const ActiveConnection&) const = default;
  std::size_t hash() const { return hashFields(id, node, protocol, status, startedAt); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::ActiveConnection> : morvane::ValueHash {};
