// The home screen's cost, run by hand (scripts/bench-home): the app's start
// as a signed-in user with current consent, against an in-process testbed
// backend, through the splash to "/home" on the offscreen platform. Prints
// the time from process start to the home screen's first frame (the
// splash's 1200 ms wait included), the CPU time per second while the home
// screen is shown idle and while its window is hidden (as in the tray), and
// the peak and steady memory after 60 s.

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/auth/auth_api.h"
#include "app/auth/auth_bloc.h"
#include "app/auth/auth_repository.h"
#include "app/backend/api_client.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/backend/token_store.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/home/home_screen.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "app/shell/app_root.h"
#include "app/shell/app_router.h"
#include "app/shell/feature_flags.h"
#include "app/shell/service_locator.h"
#include "app/theme/locale_bloc.h"
#include "app/theme/theme_bloc.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/platform/fixed_platform_settings.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

// Milliseconds since this process started, from the kernel's own records.
double msSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  std::getline(stat, line);
  // The program's name stands in parentheses and may itself contain spaces or brackets, so the
  // split starts behind the last ')'. From "42 (a b) S 1 ..." this leaves "S 1 ...", which begins
  // at field 3.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  // starttime is field 22; fields here start at field 3.
  for (int index = 3; index < 22; ++index) fields >> field;
  unsigned long long startTicks = 0;
  fields >> startTicks;
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  // The start is in clock ticks since boot and the uptime in seconds. At 100 ticks per second, a
  // start of 100000 and an uptime of 1000.50 give 500 ms. The uptime has two decimals, so the
  // result moves in steps of 10 ms.
  return (uptime - double(startTicks) / double(sysconf(_SC_CLK_TCK))) * 1000;
}

// Sums user and system time over all threads of the process. The testbed backend runs in this
// process too, so its work is included.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& value) { return double(value.tv_sec) + double(value.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A line of /proc/self/status in MB ("VmHWM", "VmRSS").
double statusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon keeps a longer key with the same beginning from matching. stod skips the padding
    // and stops at the unit, so "51200 kB" gives 50. A missing key gives 0.
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024;
  }
  return 0;
}

// A real loop: processEvents with a time limit polls without sleeping, and
// would count as the program's own CPU.
void runFor(std::chrono::milliseconds span) {
  QEventLoop loop;
  QTimer::singleShot(span, &loop, &QEventLoop::quit);
  loop.exec();
}

// Divides the CPU time used by the length of the span: 0.06 s used over 20 s gives 0.003. With
// several busy threads the result can exceed 1.
double cpuPerSecondOver(std::chrono::milliseconds span) {
  const double before = cpuSeconds();
  runFor(span);
  return (cpuSeconds() - before) / (double(span.count()) / 1000);
}

// Notes the first paint of the home screen.
class FirstHomeFrame final : public QObject {
 public:
  // Installed on the application, it sees the events of all objects on the main thread before they
  // do, and returns false so that they still arrive. The noted moment is thus when the paint event
  // reaches the home screen, just before it draws.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen && event->type() == QEvent::Paint && qobject_cast<HomeScreen*>(watched)) {
      seen = true;
      atMs = msSinceProcessStart();
      if (waiting) waiting->quit();
    }
    return false;
  }
  // Set while run() waits in a loop for the frame, null otherwise.
  QEventLoop* waiting = nullptr;
  bool seen = false;
  double atMs = 0;
};

int run() {
  using namespace std::chrono_literals;
  PreferencesSandbox sandbox;
  testbed::TestbedBackend backend;
  useTestbedConfig(backend);
  MemorySecureStorage secrets;
  const testbed::TokenPair pair = backend.mintTokens();
  secrets.entries().insert(QStringLiteral("access_token"), QString::fromStdString(pair.accessToken));
  secrets.entries().insert(QStringLiteral("refresh_token"), QString::fromStdString(pair.refreshToken));
  secrets.entries().insert(QStringLiteral("user_email"), QString::fromLatin1(testbed::TestbedBackend::kEmail));
  {
    const auto store = toolkit::waitFor(PreferencesStore::instance());
    toolkit::waitFor(store->setBool(prefs::kTermsAccepted, true));
    // This has to be the version the app holds as current, as the start being measured is one with
    // current consent.
    toolkit::waitFor(store->setString(prefs::kConsentVersion, QStringLiteral("2026-06")));
  }

  toolkit::PlatformThread hostThread;
  toolkit::QtTaskRunner appRunner(QCoreApplication::instance());
  toolkit::MessengerHub hub(hostThread, appRunner);
  ServiceLocator& locator = serviceLocator();
  // TokenStore takes ownership of its storage, so it is handed a new one filled with the seeded
  // entries. The factory refers to `secrets`, which must live until the locator is reset.
  locator.registerLazySingleton<TokenStore>([&secrets] {
    auto storage = std::make_unique<MemorySecureStorage>();
    storage->entries() = secrets.entries();
    return std::make_shared<TokenStore>(std::move(storage));
  });
  locator.registerLazySingleton<ApiClient>([&locator] {
    auto tokens = locator.get<TokenStore>();
    // ApiClient is given the token store by reference. The deleter holds a shared pointer to that
    // store, so the store cannot go before the client does.
    return std::shared_ptr<ApiClient>(new ApiClient(*tokens), [tokens](ApiClient* client) { delete client; });
  });
  locator.registerLazySingleton<ThemeBloc>([] { return std::make_shared<ThemeBloc>(); });
  locator.registerLazySingleton<LocaleBloc>([] { return std::make_shared<LocaleBloc>(); });
  locator.registerLazySingleton<AuthApi>([&locator] { return std::make_shared<AuthApi>(locator.get<ApiClient>()); });
  locator.registerLazySingleton<AuthRepository>(
      [&locator] { return std::make_shared<AuthRepository>(locator.get<AuthApi>(), locator.get<TokenStore>()); });
  locator.registerFactory<AuthBloc>([&locator] { return std::make_shared<AuthBloc>(locator.get<AuthRepository>()); });
  locator.registerLazySingleton<VpnPlatformService>(
      [&hub] { return std::make_shared<ChannelVpnPlatformService>(hub.AppSide()); });
  locator.registerLazySingleton<ConnectionBloc>([&locator] {
    return std::make_shared<ConnectionBloc>(locator.get<ApiClient>(), locator.get<VpnPlatformService>(),
                                            isFeatureEnabled);
  });
  // The router is built right here and asks for the TokenStore at once, so the store must be
  // registered and its entries seeded by now.
  locator.registerInstance<AppRouter>(std::make_shared<AppRouter>(locator.get<TokenStore>()));

  FirstHomeFrame firstFrame;
  // Installed before the window is shown, so that no paint can be missed.
  qApp->installEventFilter(&firstFrame);
  auto root = std::make_unique<AppRoot>(locator.get<AppRouter>()->router(),
                                        std::make_unique<toolkit::ui::FixedPlatformSettings>());
  root->resize(430, 820);
  root->show();
  // Show may already have brought the paint. Entering the loop then would wait out the full 30 s,
  // because the filter quits a loop just once, on the first frame.
  if (!firstFrame.seen) {
    QEventLoop loop;
    firstFrame.waiting = &loop;
    QTimer::singleShot(30s, &loop, &QEventLoop::quit);
    loop.exec();
    // The loop ends with this block, so the filter must not keep its address.
    firstFrame.waiting = nullptr;
  }
  if (!firstFrame.seen) {
    std::fprintf(stderr, "home-timing: the home screen never drew\n");
    return 1;
  }
  std::printf("home screen first frame: %.0f ms after process start (the splash waits 1200 ms)\n",
              firstFrame.atMs);

  // Lets the work that follows the first frame die down, so it does not count as idle cost. The
  // shorter pause after hiding does the same for the hidden figure.
  runFor(5s);
  std::printf("CPU while shown, idle: %.3f s per second\n", cpuPerSecondOver(20s));
  root->hide();
  runFor(2s);
  std::printf("CPU while hidden: %.4f s per second\n", cpuPerSecondOver(20s));
  root->show();
  // Waits until the process is 60 s old, not for 60 s more. With the first frame at 2 s, the spans
  // above end at about 49 s and 11 s remain. A slower start that is already past 60 s waits 0.
  runFor(std::chrono::milliseconds(std::max<qint64>(0, 60'000 - qint64(msSinceProcessStart()))));
  std::printf("memory after %.0f s: peak %.1f MB, steady %.1f MB\n", msSinceProcessStart() / 1000,
              statusMegabytes("VmHWM"), statusMegabytes("VmRSS"));

  // Taken down from user to used: the widgets first, then the services, one of which talks through
  // the hub, then the hub, and last the thread it runs on.
  root.reset();
  locator.reset();
  hub.Stop();
  hostThread.Stop();
  return 0;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Fonts can be registered once the application object exists, and must be before run() builds
  // widgets that use them.
  toolkit::ui::registerBundledFonts();
  return morvane::run();
}
