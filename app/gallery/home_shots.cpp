/*
 * Registers one picture of the home screen per connection state, and supplies two helpers that the
 * privacy shots reuse. Each shot's builder runs later: it sets the language, makes a HomeScreen
 * over one shared ConnectionBloc, then puts the wanted state straight into the screen's content,
 * so the bloc never has to reach that state itself. The bloc sits on a platform service that
 * throws from every call and whose streams are never fed.
 */
#include "app/gallery/home_shots.h"

#include <QCoroTask>
#include <QDateTime>
#include <chrono>

#include "app/auth/auth_bloc.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/event_stream.h"
#include "app/connection/home/home_content.h"
#include "app/connection/home/home_screen.h"
#include "app/connection/vpn_platform_service.h"
#include "app/connection/vpn_unavailable_exception.h"
#include "app/gallery/app_looks.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// The pictures need no host: every call finds the plug-in missing, and no
// event ever comes.
class AbsentVpnPlatform final : public VpnPlatformService {
 public:
  // None of these bodies is a coroutine, so the exception leaves the call itself, before there is
  // a task to await.
  QCoro::Task<bool> prepareVpn() override { throw VpnUnavailableException(); }
  QCoro::Task<bool> isTunnelRunning() override { throw VpnUnavailableException(); }
  QCoro::Task<> connect(QString, QString) override { throw VpnUnavailableException(); }
  QCoro::Task<> switchServer(QString, QString) override { throw VpnUnavailableException(); }
  QCoro::Task<> disconnect() override { throw VpnUnavailableException(); }
  QCoro::Task<> setKillSwitch(bool) override { throw VpnUnavailableException(); }
  QCoro::Task<> setSplitTunneling(QStringList) override { throw VpnUnavailableException(); }
  QCoro::Task<> setAutoConnect(bool, bool) override { throw VpnUnavailableException(); }
  QCoro::Task<bool> isIgnoringBatteryOptimizations() override { throw VpnUnavailableException(); }
  QCoro::Task<> requestDisableBatteryOptimization() override { throw VpnUnavailableException(); }
  QCoro::Task<> openVpnSettings() override { throw VpnUnavailableException(); }
  QCoro::Task<std::vector<InstalledApp>> getInstalledApps() override { throw VpnUnavailableException(); }
  EventStream<VpnStatusEvent>& statusStream() override { return status_; }
  EventStream<VpnTrafficStats>& statsStream() override { return stats_; }

 private:
  // Owned here because the stream getters hand out references, which stay valid only as long as
  // this service lives.
  BroadcastController<VpnStatusEvent> status_;
  BroadcastController<VpnTrafficStats> stats_;
};

}  // namespace

// Built on the first call and shared by all later callers until the program ends. A state left in
// it by one picture would be seen by the next, so shots show their state on the screen instead.
std::shared_ptr<ConnectionBloc> stillConnection() {
  static const auto bloc = std::make_shared<ConnectionBloc>(nullptr, std::make_shared<AbsentVpnPlatform>(),
                                                            [](std::string_view) { return false; });
  return bloc;
}

VpnConnected connectedAs(const QString& status) {
  ServerLocation node;
  node.id = QStringLiteral("de-fra-1");
  node.name = QStringLiteral("Frankfurt 1");
  node.country = QStringLiteral("DE");
  node.countryName = QStringLiteral("Germany");
  node.city = QStringLiteral("Frankfurt");
  // 1 * 3600 + 23 * 60 + 45 is 5025 seconds, the same length as the 5025s in the stats below;
  // change both together.
  const QDateTime started = QDateTime::currentDateTime().addSecs(-(1 * 3600 + 23 * 60 + 45));
  const ConnectionStats stats{13'002'342, 1'512'000, 38, 5025s};
  return VpnConnected{ActiveConnection{QStringLiteral("c-1"), node, QStringLiteral("vless_reality"), status, started},
                      stats};
}

namespace {

// The state is captured by value, since the builder runs after this function has returned.
toolkit::ui::Shot homeShot(const QString& name, VpnState state) {
  return {QStringLiteral("home-") + name, kPhoneShot, [state](const toolkit::ui::ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            HomeScreenOptions options;
            // No network listener, and an opening wait that outlasts the shot.
            options.isFeatureEnabled = [](std::string_view name) {
              // Every other flag is on, including names this code does not list.
              return name != "smartAutoConnect" && name != "autoConnectOnNetworkChange";
            };
            options.openingDelay = 24h;
            auto* screen = new HomeScreen(std::make_shared<AuthBloc>(nullptr), stillConnection(), shotRouter(),
                                          std::move(options));
            // Comes after construction, so it replaces whatever the screen showed at first.
            screen->content()->showState(state);
            return screen;
          }};
}

}  // namespace

void registerHomeShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(homeShot(QStringLiteral("disconnected"), VpnDisconnected{}));
  registry.addShot(homeShot(QStringLiteral("preparing"), VpnPreparing{}));
  registry.addShot(homeShot(QStringLiteral("connecting"), VpnConnecting{}));
  // The argument is evaluated while registering, so the start time counts back from registration
  // and not from the moment the screen is built.
  registry.addShot(homeShot(QStringLiteral("connected"), connectedAs(QStringLiteral("connected"))));
  // Still a VpnConnected state; only the status text inside the connection differs, here and in
  // the next shot.
  registry.addShot(homeShot(QStringLiteral("connected-still-connecting"), connectedAs(QStringLiteral("connecting"))));
  registry.addShot(homeShot(QStringLiteral("connected-other-status"), connectedAs(QStringLiteral("stale"))));
  registry.addShot(homeShot(QStringLiteral("disconnecting"), VpnDisconnecting{}));
  registry.addShot(homeShot(QStringLiteral("error"), VpnError{QStringLiteral("Tunnel error.")}));
}

}  // namespace morvane
