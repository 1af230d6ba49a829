#include <QStringList>
#include <QWidget>

#include "toolkit/engine/app_host.h"

// A stand-in app module: its root view is named after the arguments it got.
extern "C" __attribute__((visibility("default"))) void morvane_app_entry(toolkit::AppHost* host,
                                                                         int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromUtf8(argv[i]);
  auto root = std::make_unique<QWidget>();
  root->setObjectName(arguments.join('|'));
  host->runApp(std::move(root));
}
