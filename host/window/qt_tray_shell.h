#pragma once

#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

#include "host/window/tray_shell.h"
#include "host/window/window_messages.h"

namespace morvane::host {

// What a gesture Qt reports on the icon means to the window.
TrayEvent TrayEventOf(QSystemTrayIcon::ActivationReason reason);

// The desktop's tray through Qt (StatusNotifierItem on Linux).
class QtTrayShell final : public TrayShell {
 public:
  QtTrayShell();

  bool Add(QObject* owner, const QIcon& icon, const QString& tip) override;
  void Remove() override;
  void SetTip(const QString& tip) override;
  void ShowMenu() override;

  const QMenu& Menu() const { return menu_; }

 private:
  QPointer<QObject> owner_;
  QMenu menu_;
  QSystemTrayIcon tray_;
};

}  // namespace morvane::host
