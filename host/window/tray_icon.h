#pragma once

#include <QIcon>
#include <QObject>
#include <atomic>
#include <memory>

#include "host/window/tray_shell.h"
#include "host/window/tray_tip.h"

namespace morvane::host {

// The main window's icon in the notification area. Everything but
// SetTooltip runs on the GUI thread.
class TrayIcon final : public TrayTip {
 public:
  explicit TrayIcon(std::unique_ptr<TrayShell> shell);

  // Shows `icon` with the default tip; `owner` receives the icon's messages.
  bool Add(QObject* owner, const QIcon& icon);
  void Remove();
  void ShowMenu();
  // Shows the latest pending tip; posted by SetTooltip.
  void ApplyTooltip();
  bool IsAdded() const { return added_; }

 private:
  void PostTipRefresh() override;

  std::unique_ptr<TrayShell> shell_;
  std::atomic<QObject*> owner_{nullptr};
  QIcon icon_;
  bool added_ = false;
};

}  // namespace morvane::host
