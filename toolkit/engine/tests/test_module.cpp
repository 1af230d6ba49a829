#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "toolkit/engine/app_host.h"

namespace {

QPointer<QWidget> rootView;
std::vector<std::string> exits;

}  // namespace

// A stand-in app module: its root view is named after the arguments it got.
extern "C" __attribute__((visibility("default"))) void morvane_app_entry(toolkit::AppHost* host,
                                                                         int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromUtf8(argv[i]);
  auto root = std::make_unique<QWidget>();
  root->setObjectName(arguments.join('|'));
  rootView = root.get();
  host->runApp(std::move(root));
}

// Notes each call, and whether its root view was still there.
extern "C" __attribute__((visibility("default"))) void morvane_app_exit() {
  exits.push_back(rootView ? "exit while the root view is there" : "exit after the root view");
}

// For the test that loads the module: its exits so far.
extern "C" __attribute__((visibility("default"))) const std::vector<std::string>* engine_test_module_exits() {
  return &exits;
}
