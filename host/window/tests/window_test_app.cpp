#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/engine/app_host.h"

namespace {

constexpr const char* kPingChannel = "window_test/ping";

void HandOverRootView(toolkit::AppHost* host, const QString& name) {
  auto root = std::make_unique<QWidget>();
  root->setObjectName(name);
  host->runApp(std::move(root));
}

}  // namespace

// Stands in for the app module. Its root view is named after the arguments
// joined with "|". With "--no-root-view" it hands over none; with "--ping" it
// first calls the host on kPingChannel and adds "|reply:" and the answer.
extern "C" __attribute__((visibility("default"))) void morvane_app_entry(toolkit::AppHost* host,
                                                                         int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  QStringList parts;
  for (const std::string& argument : arguments) parts << QString::fromStdString(argument);
  const QString name = parts.join('|');
  auto has = [&](const char* flag) {
    return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
  };

  if (has("--no-root-view")) return;
  if (has("--ping")) {
    host->messenger().Send(
        kPingChannel, {'p', 'i', 'n', 'g'}, [host, name](std::vector<uint8_t> reply) {
          HandOverRootView(host,
                           name + "|reply:" +
                               QString::fromLatin1(reinterpret_cast<const char*>(reply.data()),
                                                   static_cast<qsizetype>(reply.size())));
        });
    return;
  }
  HandOverRootView(host, name);
}
