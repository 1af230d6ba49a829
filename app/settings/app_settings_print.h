/*
 * Lets GoogleTest print settings records and theme modes as text when an expectation fails.
 */
#pragma once

#include <ostream>

#include "app/settings/app_settings.h"

namespace morvane {

// Readable test failures for records.
inline void PrintTo(const AppSettings& settings, std::ostream* out) {
  *out << "AppSettings(" << themeModeName(settings.themeMode()).toStdString() << ", " << settings.killSwitch()
       << ", " << settings.splitTunneling() << ", " << settings.autoConnect() << ", " << settings.notifications()
       << ", "
       << (settings.autoConnectNetworkType() ? '"' + settings.autoConnectNetworkType()->toStdString() + '"'
                                             : std::string("absent"))
       << ")";
}

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must stay in the
// namespace of the types they print. Being inline, they may be included by several sources.
inline void PrintTo(ThemeMode mode, std::ostream* out) { *out << themeModeName(mode).toStdString(); }

}  // namespace morvane
