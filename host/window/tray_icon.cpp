/*
 * Forwards tray work to the shell and remembers whether it accepted the icon; a tip set on any
 * thread only posts a message to the owner.
 */
#include "host/window/tray_icon.h"

#include "host/window/window_messages.h"

namespace morvane::host {

TrayIcon::TrayIcon(std::unique_ptr<TrayShell> shell) : shell_(std::move(shell)) {}

bool TrayIcon::Add(QObject* owner, const QIcon& icon) {
  owner_ = owner;
  icon_ = icon;
  added_ = shell_->Add(owner, icon_,
                       QString::fromStdU16String(CutTrayTip(std::u16string(kDefaultTrayTip))));
  return added_;
}

void TrayIcon::Remove() {
  // Turns a second call, or one after a refused Add, into a no-op.
  if (!added_) return;
  shell_->Remove();
  added_ = false;
}

void TrayIcon::ShowMenu() { shell_->ShowMenu(); }

void TrayIcon::ApplyTooltip() {
  if (!added_) return;
  shell_->SetTip(QString::fromStdU16String(CutTrayTip(PendingText())));
}

void TrayIcon::PostTipRefresh() {
  if (QObject* owner = owner_.load()) PostTipRefreshMessage(owner);
}

}  // namespace morvane::host
