/*
 * Gives GoogleTest readable text for locations and list statuses. The functions sit in the
 * namespace of the types they print, where argument-dependent lookup finds them. A location shows
 * the four fields that its equality compares.
 */
#pragma once

#include <ostream>

#include "app/servers/server_list_state.h"
#include "app/servers/server_location.h"

namespace morvane {

// Readable test failures.
inline void PrintTo(const ServerLocation& location, std::ostream* out) {
  *out << "ServerLocation(" << location.id.toStdString() << ", " << location.country.toStdString() << ", "
       << location.protocol.toStdString() << ", " << location.finalScore << ")";
}

inline void PrintTo(ServerListStatus status, std::ostream* out) {
  // Without a default case, compilers that warn about unhandled enumerators can point out a new
  // status.
  switch (status) {
    case ServerListStatus::initial:
      *out << "initial";
      break;
    case ServerListStatus::loading:
      *out << "loading";
      break;
    case ServerListStatus::loaded:
      *out << "loaded";
      break;
  }
}

}  // namespace morvane
