#pragma once

#include <QTimer>
#include <chrono>
#include <memory>

#include "host/window/engine_project.h"
#include "host/window/host_plugins.h"
#include "host/window/tray_icon.h"
#include "host/window/tray_shell.h"
#include "host/window/win32_window.h"
#include "toolkit/engine/view_controller.h"

namespace morvane::host {

inline constexpr const char* kWindowTitle = "Morvane VPN";
// The app hands over its root view only after its start-up work; a window
// that waited for that frame alone could stay hidden for good.
inline constexpr std::chrono::milliseconds kShowWithoutFrameAfter{2000};

// The program's one window: hosts the app's view, owns the engine (through
// the view controller) and the tray icon. Closing it hides it; only the tray
// menu's "Quit" destroys it.
class MainWindow final : public Win32Window {
 public:
  MainWindow(EngineProject project, HostPlugins plugins, std::unique_ptr<TrayShell> trayShell);
  ~MainWindow() override;

  // The tray menu's "Quit", from the event loop's next turn.
  void Quit();

 protected:
  bool OnCreate() override;
  void OnDestroy() override;
  bool HandleMessage(QEvent& event) override;

 private:
  void ShowAtStart();
  void ShowAndRaise();
  void HideOnClose();
  void ReleaseViewController();

  EngineProject project_;
  HostPlugins plugins_;
  // Declared before the controller, so that the plug-ins, which may still
  // set tips, go first.
  TrayIcon trayIcon_;
  std::unique_ptr<toolkit::ViewController> viewController_;
  QTimer showWithoutFrame_;
  bool shownAtStart_ = false;
  bool quitting_ = false;
  bool reloadingFonts_ = false;
};

}  // namespace morvane::host
