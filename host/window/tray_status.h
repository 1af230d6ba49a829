#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/window/tray_tip.h"

namespace morvane::host {

// The main window's tray icon while it is in the notification area, else null.
// Written on the GUI thread, read from any thread.
extern std::atomic<TrayTip*> activeTrayIcon;

// The tip for a tunnel status (a status name of the VPN channel); `serverName`
// is UTF-8 and shown only while connected, with the two rates in bytes per second.
std::u16string TrayStatusTip(std::string_view status, std::string_view serverName,
                             std::int64_t downloadRate, std::int64_t uploadRate);

// Sets that tip on the active tray icon; nothing happens without one. Safe
// from any thread.
void UpdateTrayStatus(std::string_view status, std::string_view serverName,
                      std::int64_t downloadRate, std::int64_t uploadRate);

}  // namespace morvane::host
