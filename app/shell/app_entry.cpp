#include <QCoreApplication>

#include "app/backend/config_file.h"
#include "app/shell/app_main.h"
#include "app/shell/service_locator.h"
#include "app/shell/state/spawn_detached.h"
#include "toolkit/engine/app_binding.h"
#include "toolkit/foundation/debug_print.h"

namespace {

// The start-up cannot go on without its configuration: say why and end.
QCoro::Task<> runMain() {
  try {
    co_await morvane::main();
  } catch (const morvane::ConfigFileError& error) {
    toolkit::debugPrint(error.what());
    // Queued: the start-up may run before the event loop does.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(1); },
                              Qt::QueuedConnection);
  }
}

}  // namespace

// The module's entry. The arguments reach it unchanged; the app takes none.
extern "C" __attribute__((visibility("default"))) void morvane_app_entry(toolkit::AppHost* host,
                                                                         int, char**) {
  toolkit::AppBinding::install(host);
  morvane::spawnDetached(runMain());
}

// The module's exit, as the engine goes: the services use its messenger, so
// they go first, the last registered first.
extern "C" __attribute__((visibility("default"))) void morvane_app_exit() {
  morvane::serviceLocator().reset();
  toolkit::AppBinding::install(nullptr);
}
