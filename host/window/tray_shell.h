#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

namespace morvane::host {

// The notification area as the tray icon uses it: Qt's system tray in the
// program, a recording fake in tests. Called on the GUI thread only. The
// shell posts the user's clicks and menu choices to `owner` (window_messages.h).
class TrayShell {
 public:
  virtual ~TrayShell() = default;
  // False when the desktop refuses the icon (it may have no tray at all).
  virtual bool Add(QObject* owner, const QIcon& icon, const QString& tip) = 0;
  virtual void Remove() = 0;
  virtual void SetTip(const QString& tip) = 0;
  // The menu: "Open Morvane VPN", a separator, "Quit".
  virtual void ShowMenu() = 0;
};

}  // namespace morvane::host
