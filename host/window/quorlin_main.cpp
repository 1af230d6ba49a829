#include "host/window/quorlin_main.h"

#include <QGuiApplication>

#include "host/window/command_line.h"
#include "host/window/main_window.h"
#include "host/window/quit_signals.h"
#include "host/window/window_geometry.h"

namespace morvane::host {

int RunQuorlin(std::vector<std::string> arguments, ProgramParts parts) {
  autoConnectAtStart = HasAutoConnectSwitch(arguments);
  // A closed window only hides; the tray's "Quit" ends the program.
  QGuiApplication::setQuitOnLastWindowClosed(false);

  MainWindow window({parts.dataFolder, std::move(arguments)}, std::move(parts.plugins),
                    std::move(parts.trayShell));
  // Ended by the session or a terminal, the program quits as through the
  // tray: the tunnel stops and the kill switch's rules go with it.
  const QuitSignals quitSignals([&window] { window.Quit(); });
  if (!window.Create(QString::fromLatin1(kWindowTitle),
                     {kFallbackWindowOrigin.x, kFallbackWindowOrigin.y},
                     {kInitialWindowSize.width, kInitialWindowSize.height})) {
    return 1;
  }
  window.SetQuitOnDestroy(true);
  return QCoreApplication::exec();
}

}  // namespace morvane::host
