#pragma once

#include <QIcon>
#include <QString>

namespace morvane::host {

// The program's shield, built into the executable; the window and the tray use it.
inline constexpr const char* kAppIconPath = ":/icons/quorlin.png";

// The desktop's standard icon for an application.
QIcon StandardApplicationIcon();

// The image at `path`, or the standard application icon when it cannot be loaded.
QIcon LoadAppIcon(const QString& path = QString::fromLatin1(kAppIconPath));

}  // namespace morvane::host
