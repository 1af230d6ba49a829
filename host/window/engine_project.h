#pragma once

#include <QDir>
#include <QString>
#include <string>
#include <vector>

namespace morvane::host {

// What the engine runs: the application module in `dataFolder`, with the
// arguments its entry gets.
struct EngineProject {
  QString dataFolder;
  std::vector<std::string> entrypointArguments;

  // The platform's library name for "app" (libapp.so here), which the loader completes.
  QString ModulePath() const { return QDir(dataFolder).filePath(QStringLiteral("app")); }
};

}  // namespace morvane::host
