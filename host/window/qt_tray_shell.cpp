#include "host/window/qt_tray_shell.h"

#include <QCursor>

namespace morvane::host {

TrayEvent TrayEventOf(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Context:
      return TrayEvent::ContextMenu;
    case QSystemTrayIcon::DoubleClick:
      return TrayEvent::DoubleClick;
    case QSystemTrayIcon::Trigger:
#ifdef Q_OS_WIN
      // A single click; Windows brings the window back on a double click.
      return TrayEvent::Other;
#else
      // A StatusNotifierItem tray reports its activation only as this.
      return TrayEvent::Activate;
#endif
    default:
      return TrayEvent::Other;
  }
}

QtTrayShell::QtTrayShell() {
  QObject::connect(menu_.addAction(QStringLiteral("Open Morvane VPN")), &QAction::triggered, &menu_,
                   [this] {
                     if (owner_) PostCommand(owner_, kOpenCommand);
                   });
  menu_.addSeparator();
  QObject::connect(menu_.addAction(QStringLiteral("Quit")), &QAction::triggered, &menu_, [this] {
    if (owner_) PostCommand(owner_, kQuitCommand);
  });
  QObject::connect(&tray_, &QSystemTrayIcon::activated, &menu_,
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     if (owner_) PostTrayEvent(owner_, TrayEventOf(reason));
                   });
}

bool QtTrayShell::Add(QObject* owner, const QIcon& icon, const QString& tip) {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
  owner_ = owner;
  tray_.setIcon(icon);
  tray_.setToolTip(tip);
  // Attached, the menu is the desktop's to show on a right click, as its
  // other tray menus are.
  tray_.setContextMenu(&menu_);
  tray_.show();
  return true;
}

void QtTrayShell::Remove() { tray_.hide(); }

void QtTrayShell::SetTip(const QString& tip) { tray_.setToolTip(tip); }

void QtTrayShell::ShowMenu() {
  // Where the desktop has already opened the attached menu, once is enough.
  if (!menu_.isVisible()) menu_.popup(QCursor::pos());
}

}  // namespace morvane::host
