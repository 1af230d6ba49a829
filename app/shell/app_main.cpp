/*
 * Runs the start-up as one coroutine whose steps rely on their order. The TV answer comes before
 * the orientation lock that reads it, and the configuration is set before the flags are loaded and
 * the root view is built. A failure in crash reporting ends inside its own step, while an
 * exception from loadConfigFile leaves main() and reaches the caller, so no root view is made.
 */
#include "app/shell/app_main.h"

#include "app/backend/app_config.h"
#include "app/backend/config_file.h"
#include "app/notifications/notification_wiring.h"
#include "app/shell/app_root.h"
#include "app/shell/crash_reporting.h"
#include "app/shell/app_router.h"
#include "app/shell/feature_flags.h"
#include "app/shell/register_services.h"
#include "app/shell/service_locator.h"
#include "app/shell/tv_device.h"
#include "toolkit/engine/app_binding.h"
#include "toolkit/foundation/uncaught_error.h"
#include "toolkit/plugins/push_crash_kit.h"
#include "toolkit/plugins/system_chrome.h"
#include "toolkit/ui/platform/system_platform_settings.h"

namespace morvane {
namespace {

// Crash reporting and its hooks; the first failure skips the rest, and the
// start-up goes on without them.
QCoro::Task<> setUpCrashReporting() {
  try {
    co_await toolkit::pushCrashKit().initializeApp();
    registerBackgroundPushHandler();
    co_await applyCrashConsent();
    toolkit::setFrameworkErrorHandler(recordFrameworkError);
    toolkit::setUncaughtErrorHandler(
        [](std::exception_ptr error) { return recordPlatformError(error, {}); });
  } catch (...) {
  }
}

}  // namespace

QCoro::Task<> main() {
  toolkit::AppBinding::ensureInitialized();
  co_await detectTvDevice();
  co_await setUpCrashReporting();
  // A TV gets no orientation request at all, not a landscape one.
  if (!isTvDevice()) {
    toolkit::systemChrome().setPreferredOrientations(
        {toolkit::DeviceOrientation::PortraitUp, toolkit::DeviceOrientation::PortraitDown});
  }
  toolkit::systemChrome().setSystemUiOverlayStyle(
      {.transparentStatusBar = true, .lightStatusBarIcons = true});
  co_await registerServices();
  // Works once per process: a second AppConfig::set throws, and so does reading a value before
  // this line.
  AppConfig::set(loadConfigFile(configFilePath()).app);
  // Awaited here so that every view is built with the backend's flags.
  co_await loadFeatureFlags();
  co_await routeInitialNotification();
  toolkit::AppBinding::ensureInitialized().runApp(
      std::make_unique<AppRoot>(serviceLocator().get<AppRouter>()->router(),
                                toolkit::ui::createSystemPlatformSettings()));
}

}  // namespace morvane
