/*
 * Builds the tray tip for a tunnel status and hands it to the active icon, which stores the text
 * and requests a refresh.
 */
#include "host/window/tray_status.h"

#include "host/window/format_speed.h"
#include "host/window/utf8.h"

namespace morvane::host {

std::atomic<TrayTip*> activeTrayIcon{nullptr};

std::u16string TrayStatusTip(std::string_view status, std::string_view serverName,
                             std::int64_t downloadRate, std::int64_t uploadRate) {
  const std::u16string prefix = u"Morvane VPN \u2014 ";
  if (status == "connected") {
    // Broken bytes in the name become U+FFFD, so it still yields a tip.
    const std::u16string name = serverName.empty() ? u"Connected" : Utf8ToUtf16(serverName);
    return prefix + name + u"\n\u2193 " + FormatSpeed(downloadRate) + u"    \u2191 " +
           FormatSpeed(uploadRate);
  }
  if (status == "connecting") return prefix + u"Connecting\u2026";
  if (status == "disconnecting") return prefix + u"Disconnecting\u2026";
  // Every other status ends here; the comparisons are case-sensitive, so "Connected" does too.
  return prefix + u"Disconnected";
}

void UpdateTrayStatus(std::string_view status, std::string_view serverName,
                      std::int64_t downloadRate, std::int64_t uploadRate) {
  // Loaded once, so the null check and the call use the same pointer.
  TrayTip* tray = activeTrayIcon.load();
  if (tray == nullptr) return;
  tray->SetTooltip(TrayStatusTip(status, serverName, downloadRate, uploadRate));
}

}  // namespace morvane::host
