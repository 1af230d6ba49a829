#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "host/window/host_plugins.h"
#include "host/window/tray_shell.h"

namespace morvane::host {

struct ProgramParts {
  // Where the application module lies (data/ next to the program).
  QString dataFolder;
  HostPlugins plugins;
  std::unique_ptr<TrayShell> trayShell;
};

// The program once the application object exists: notes the start-up switch,
// opens the main window and runs the event loop. `arguments` (without the
// program path) reach the app unchanged. SIGTERM, SIGINT and SIGHUP count as
// "Quit". Exit code 1 when the window or the engine cannot start; else the
// event loop's code, 0 after "Quit".
int RunQuorlin(std::vector<std::string> arguments, ProgramParts parts);

}  // namespace morvane::host
