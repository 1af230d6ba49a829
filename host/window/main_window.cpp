/*
 * Ties the engine, its plug-ins and the tray icon to one window. OnCreate builds them in a fixed
 * order and OnDestroy takes them down; tray clicks, menu commands and tip refreshes arrive as
 * events in HandleMessage. The window first shows on the app's first frame or when a timer runs
 * out, whichever comes first. The global activeTrayIcon points at the icon only once it has been
 * added, and is cleared both in OnDestroy and in the destructor.
 */
#include "host/window/main_window.h"

#include <cstdio>

#include "host/window/app_icon.h"
#include "host/window/tray_status.h"
#include "host/window/window_messages.h"

namespace morvane::host {

MainWindow::MainWindow(EngineProject project, HostPlugins plugins,
                       std::unique_ptr<TrayShell> trayShell)
    : project_(std::move(project)), plugins_(std::move(plugins)), trayIcon_(std::move(trayShell)) {
  showWithoutFrame_.setSingleShot(true);
  showWithoutFrame_.setInterval(kShowWithoutFrameAfter);
  QObject::connect(&showWithoutFrame_, &QTimer::timeout, [this] { ShowAtStart(); });
}

// Covers a window destroyed without Quit: activeTrayIcon must not outlive trayIcon_. After
// OnDestroy there is nothing left to release here.
MainWindow::~MainWindow() { ReleaseViewController(); }

void MainWindow::Quit() { PostCommand(MessageReceiver(), kQuitCommand); }

bool MainWindow::OnCreate() {
  if (!Win32Window::OnCreate()) return false;
  viewController_ = std::make_unique<toolkit::ViewController>();
  toolkit::Engine& engine = viewController_->engine();

  // The plug-ins are in place before the app runs, so its first channel
  // calls find their handlers.
  RegisterPlugins(engine, plugins_.toolkitPlugins);
  if (plugins_.registerVpnPlugin) {
    plugins_.registerVpnPlugin(engine.GetRegistrarForPlugin(kVpnPluginName));
  }
  AttachView(viewController_->view());
  engine.SetNextFrameCallback([this] { ShowAtStart(); });

  QString error;
  if (!engine.Run(project_.ModulePath(), project_.entrypointArguments, &error)) {
    std::fprintf(stderr, "quorlin: cannot start the app: %s\n", qPrintable(error));
    return false;
  }
  showWithoutFrame_.start();
  viewController_->view()->update();

  // Set last, so a status reported while the plug-ins register has no icon to go to. If the tray
  // refuses the icon, the pointer stays null.
  if (trayIcon_.Add(MessageReceiver(), LoadAppIcon())) activeTrayIcon = &trayIcon_;
  return true;
}

void MainWindow::OnDestroy() {
  // Cleared before the icon goes, as plug-ins may still report until the controller is released.
  activeTrayIcon = nullptr;
  trayIcon_.Remove();
  ReleaseViewController();
  Win32Window::OnDestroy();
}

bool MainWindow::HandleMessage(QEvent& event) {
  switch (static_cast<int>(event.type())) {
    case QEvent::Close:
      if (quitting_) break;
      event.ignore();
      HideOnClose();
      return true;
    case QEvent::ApplicationFontChange:
      // The reload sends this event to every widget, this window included.
      if (viewController_ && !reloadingFonts_) {
        // The nested event finds this set and goes on to the base class; without it the reload
        // would call itself again.
        reloadingFonts_ = true;
        viewController_->engine().ReloadSystemFonts();
        reloadingFonts_ = false;
      }
      break;
    case kCommandEvent:
      switch (static_cast<Command&>(event).id()) {
        case kOpenCommand:
          ShowAndRaise();
          return true;
        case kQuitCommand:
          quitting_ = true;
          OnDestroy();
          return true;
        default:
          break;
      }
      break;
    case kTrayCallbackEvent:
      switch (static_cast<TrayCallback&>(event).what()) {
        case TrayEvent::ContextMenu:
          trayIcon_.ShowMenu();
          break;
        case TrayEvent::DoubleClick:
        case TrayEvent::Activate:
          ShowAndRaise();
          break;
        case TrayEvent::Other:
          break;
      }
      return true;
    case kTipRefreshEvent:
      trayIcon_.ApplyTooltip();
      return true;
    default:
      break;
  }
  return Win32Window::HandleMessage(event);
}

void MainWindow::ShowAtStart() {
  // The frame callback and the timer both end up here. A late second call must not reopen a window
  // closed in the meantime.
  if (shownAtStart_) return;
  shownAtStart_ = true;
  showWithoutFrame_.stop();
  Show();
}

void MainWindow::ShowAndRaise() {
  QWidget* window = GetHandle();
  if (window == nullptr) return;
  window->show();
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

void MainWindow::HideOnClose() {
  QWidget* window = GetHandle();
  // Hidden without a tray icon, the window could never come back while the
  // tunnel runs on: minimised, the task bar still has it.
  if (trayIcon_.IsAdded()) {
    window->hide();
  } else {
    window->showMinimized();
  }
}

void MainWindow::ReleaseViewController() {
  TrayTip* ours = &trayIcon_;
  // Changed only while it still points at this window's icon; a null or another icon is left
  // alone.
  activeTrayIcon.compare_exchange_strong(ours, nullptr);
  viewController_.reset();
}

}  // namespace morvane::host
