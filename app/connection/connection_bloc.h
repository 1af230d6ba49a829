#pragma once

#include <QPointer>
#include <QString>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/backend/api_client.h"
#include "app/connection/active_connection.h"
#include "app/connection/connection_event.h"
#include "app/connection/vpn_platform_service.h"
#include "app/connection/vpn_state.h"
#include "app/connection/work_in_flight.h"
#include "app/shell/state/event_state_holder.h"

namespace morvane {

// Whether a feature flag is on (isFeatureEnabled in production).
using FeatureFlagReader = std::function<bool(std::string_view)>;

// The app's one owner of the VPN connection. It obtains and ends server
// connections on the backend's /connections/ endpoints, builds the tunnel
// configuration, drives the host's plug-in and turns the host's status and
// statistics events into states. Handlers run as their events arrive and
// interleave at their awaits; nothing is queued. Make it with std::make_shared.
//
// Its debug lines begin "[ConnectionBloc] " and never hold the tunnel
// credentials of a connect answer.
class ConnectionBloc : public EventStateHolder<ConnectionEvent, VpnState> {
 public:
  static constexpr std::chrono::milliseconds kConnectWatchdogTimeout{30'000};

  // Arms the connect watchdog: calls `fire` once, later, unless `armed` has
  // been deleted by then (a `fire` after a cancel does nothing either).
  using WatchdogAlarm = std::function<void(QObject& armed, std::function<void()> fire)>;
  // The alarm that fires after the timeout.
  static WatchdogAlarm alarmAfter(std::chrono::milliseconds timeout);

  // Subscribes to the service's two streams at once; a connect or switch
  // still under way when the watchdog fires is reset to an error.
  ConnectionBloc(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<VpnPlatformService> vpnService,
                 FeatureFlagReader isFeatureEnabled, WatchdogAlarm watchdogAlarm = alarmAfter(kConnectWatchdogTimeout));

  // The connection shown while connected, else the one obtained by the last
  // connect while it is pending; and its id.
  std::optional<ActiveConnection> currentConnection() const;
  std::optional<QString> currentConnectionId() const;

  // Whether a handler or a background request of this holder still runs;
  // for tests, which must not end under it.
  bool isBusy() const { return work_.any(); }

 private:
  // Registers `handler` for events of kind `Kind`, counted while it runs.
  template <typename Kind>
  void handle(QCoro::Task<> (ConnectionBloc::*handler)(const Kind&));

  QCoro::Task<> onConnectRequested(const ConnectRequested& event);
  QCoro::Task<> onDisconnectRequested(const DisconnectRequested& event);
  QCoro::Task<> onConnectWatchdogFired(const ConnectWatchdogFired& event);
  QCoro::Task<> onTunnelStatusChanged(const TunnelStatusChanged& event);
  QCoro::Task<> onTrafficStatsUpdated(const TrafficStatsUpdated& event);
  QCoro::Task<> onRestoreConnectionRequested(const RestoreConnectionRequested& event);

  // From the POST to the host's connect or switch; throws what failed.
  QCoro::Task<> runConnectSequence(const ConnectRequested& event, bool switching, std::optional<QString> oldId);
  // The POST, retried once after deleting a stale connection the backend names.
  QCoro::Task<HttpResponse> postConnect(nlohmann::ordered_json body, bool switching);
  // Kill switch and split tunnelling from the preferences; a failure skips
  // the rest and does not stop the connect.
  QCoro::Task<> applyTunnelOptions();

  // The `failed` status event; `afterFailedSwitch` when the state came back
  // to VpnConnected through a switch the host failed just before.
  QCoro::Task<> onTunnelFailed(std::optional<QString> error, bool afterFailedSwitch);

  // DELETE of the server connection, its failure ignored: awaited, or
  // left to run on its own.
  QCoro::Task<> deleteConnection(QString id);
  void deleteConnectionInBackground(QString id);
  // The host's disconnect, its failure ignored.
  QCoro::Task<> disconnectQuietly();

  void restartWatchdog();
  void cancelWatchdog();
  bool isPreparingOrConnecting() const;

  std::shared_ptr<ApiClient> apiClient_;
  std::shared_ptr<VpnPlatformService> vpnService_;
  FeatureFlagReader isFeatureEnabled_;
  WatchdogAlarm watchdogAlarm_;
  // The server connection of the last connect, until the tunnel reports idle
  // or failed, the connect fails, the watchdog fires or a restore decides.
  std::optional<ActiveConnection> pendingConnection_;
  QPointer<QObject> watchdog_;
  // The connection the state returned to after a switch the host failed,
  // until the next status event.
  std::optional<QString> returnedAfterFailedSwitch_;
  WorkInFlight work_;
};

}  // namespace morvane
