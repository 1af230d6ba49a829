/*
 * Program entry: copies the arguments, creates the application object, gathers the window's parts
 * and hands everything to RunQuorlin, whose result is the exit code.
 */
#include <QCoreApplication>
#include <QDir>
#include <memory>

#include "host/vpn_plugin/vpn_plugin.h"
#include "host/window/command_line.h"
#include "host/window/host_plugins.h"
#include "host/window/menu_icon.h"
#include "host/window/qt_tray_shell.h"
#include "host/window/quorlin_main.h"
#include "toolkit/engine/toolkit_application.h"

int main(int argc, char** argv) {
  using namespace morvane::host;
  // Read before the application object takes Qt's own options out of argv.
  std::vector<std::string> arguments = GetCommandLineArguments(argc, argv);
  toolkit::ToolkitApplication application(argc, argv);

  // applicationDirPath needs the application object, so the parts are built after it. The data
  // folder is looked for beside the executable, whatever the current directory.
  ProgramParts parts{
      .dataFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")),
      .plugins = {.toolkitPlugins = ToolkitPlugins(),
                  .registerVpnPlugin =
                      [](toolkit::PluginRegistrar& registrar) {
                        // Runs when the plug-in is registered, not here.
                        VpnPluginParts vpnParts;
                        vpnParts.renderIcon = RenderMenuIcon;
                        RegisterVpnPlugin(registrar, std::move(vpnParts));
                      }},
      .trayShell = std::make_unique<QtTrayShell>(),
  };
  return RunQuorlin(std::move(arguments), std::move(parts));
}
