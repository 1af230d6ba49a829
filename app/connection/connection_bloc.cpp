/*
 * Drives the VPN connection as a state machine: requests from the app, status and traffic events
 * from the host and the watchdog alarm arrive as events, and the handlers answer by emitting
 * states. A connect asks the backend for a connection, builds a tunnel configuration from the
 * answer and hands it to the host; success shows as connected once the host reports the tunnel up.
 * `pendingConnection_` carries the backend's record between these steps and has to be set before
 * the host is asked to start. Handlers can suspend at a co_await, so what they read before it may
 * be outdated afterwards.
 */
#include "app/connection/connection_bloc.h"

#include <QTimer>
#include <utility>

#include "app/backend/api_error_mapping.h"
#include "app/backend/api_path.h"
#include "app/connection/connection_answers.h"
#include "app/connection/connection_log.h"
#include "app/connection/stale_connection_id.h"
#include "app/connection/tunnel_config_document.h"
#include "app/connection/vpn_unavailable_exception.h"
#include "app/privacy/ads_blocked_counter.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/stored_settings.h"
#include "app/shell/state/spawn_detached.h"
#include "toolkit/channels/platform_exception.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

const QString kConnectPath = QStringLiteral("/connections/connect");
const QString kUnavailableMessage = QString::fromUtf8(VpnUnavailableException::kMessage);
const QString kPermissionDeniedMessage = QStringLiteral("VPN permission denied.");
const QString kTimedOutMessage = QStringLiteral("Connection timed out. Tap to try again.");
const QString kConnectFailedMessage = QStringLiteral("Connection failed. Please try again.");
const QString kTunnelErrorMessage = QStringLiteral("Tunnel error.");

// A copy of a named value: moving a fresh variant here trips g++ 12's
// maybe-uninitialized analysis under the sanitizers.
const VpnState& initialState() {
  static const VpnState initial = VpnDisconnected{};
  return initial;
}

// Without a preferred node the member is left out altogether, not sent as null, and the body is
// {}.
Json connectRequestBody(const std::optional<QString>& preferredNodeId) {
  Json body = Json::object();
  if (preferredNodeId) body["preferredNodeId"] = preferredNodeId->toStdString();
  return body;
}

// A stored list of another type reads as absent.
QStringList splitTunnelApps(const PreferencesStore& store) {
  try {
    return store.getStringList(prefs::kSplitTunnelApps).value_or(QStringList());
  } catch (const PreferenceTypeError&) {
    return {};
  }
}

// The token is a parameter, so it lives in the coroutine's frame and is held until `work` has
// ended, whether it returns or throws.
QCoro::Task<> whileCounted([[maybe_unused]] WorkInFlight::Token token, QCoro::Task<> work) {
  co_await std::move(work);
}

// Owns its client and id, so it can finish even if the caller that started it is gone. Errors are
// dropped, which means a caller cannot tell whether the deletion worked.
QCoro::Task<> deleteQuietly(std::shared_ptr<ApiClient> apiClient, QString id) {
  try {
    // The id comes from the backend: one encoded segment, whatever it holds.
    const QString path = QStringLiteral("/connections/") + apiPathSegment(id);
    co_await apiClient->deleteResource(path);
  } catch (...) {
  }
}

}  // namespace

// Registers a member function as the handler for one kind of event. The token is taken before the
// handler is called, so the work is counted from its first step until its coroutine ends.
template <typename Kind>
void ConnectionBloc::handle(QCoro::Task<> (ConnectionBloc::*handler)(const Kind&)) {
  on<Kind>([this, handler](const Kind& event) {
    auto token = work_.begin();
    return whileCounted(std::move(token), (this->*handler)(event));
  });
}

ConnectionBloc::ConnectionBloc(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<VpnPlatformService> vpnService,
                               FeatureFlagReader isFeatureEnabled, WatchdogAlarm watchdogAlarm)
    : EventStateHolder(initialState()),
      apiClient_(std::move(apiClient)),
      vpnService_(std::move(vpnService)),
      isFeatureEnabled_(std::move(isFeatureEnabled)),
      watchdogAlarm_(std::move(watchdogAlarm)) {
  // The handlers are registered before the streams are listened to, because each stream event is
  // passed on through add() and needs its handler in place.
  handle<ConnectRequested>(&ConnectionBloc::onConnectRequested);
  handle<DisconnectRequested>(&ConnectionBloc::onDisconnectRequested);
  handle<ConnectWatchdogFired>(&ConnectionBloc::onConnectWatchdogFired);
  handle<TunnelStatusChanged>(&ConnectionBloc::onTunnelStatusChanged);
  handle<TrafficStatsUpdated>(&ConnectionBloc::onTrafficStatsUpdated);
  handle<RestoreConnectionRequested>(&ConnectionBloc::onRestoreConnectionRequested);
  // Released at close, after the watchdog (which goes with context()).
  keepUntilClose(vpnService_->statusStream().listen(
      [this](const VpnStatusEvent& event) { add(TunnelStatusChanged{event}); }));
  keepUntilClose(vpnService_->statsStream().listen(
      [this](const VpnTrafficStats& stats) { add(TrafficStatsUpdated{stats}); }));
}

// The connected state takes precedence; in other states the connection is the pending one, if any.
// Callers must therefore ask before they emit a new state or clear the pending record.
std::optional<ActiveConnection> ConnectionBloc::currentConnection() const {
  if (const auto* connected = std::get_if<VpnConnected>(&state())) return connected->connection;
  return pendingConnection_;
}

std::optional<QString> ConnectionBloc::currentConnectionId() const {
  if (const auto connection = currentConnection()) return connection->id;
  return std::nullopt;
}

QCoro::Task<> ConnectionBloc::onConnectRequested(const ConnectRequested& event) {
  // A connection that is still pending also counts as one to switch from. `previous` is set only
  // from the connected state, so a failed attempt returns to the old connection only if that was
  // really up.
  const std::optional<QString> oldId = currentConnectionId();
  const bool switching = oldId.has_value();
  std::optional<ActiveConnection> previous;
  if (const auto* connected = std::get_if<VpnConnected>(&state())) previous = connected->connection;
  // A mark left by an earlier failed switch must not be applied to the events of this attempt.
  returnedAfterFailedSwitch_.reset();

  // A switch skips this block: it neither shows the preparing state nor asks for permission again.
  if (!switching) {
    emitState(VpnPreparing{});
    bool permitted = false;
    try {
      permitted = co_await vpnService_->prepareVpn();
    } catch (const VpnUnavailableException&) {
      emitState(VpnError{kUnavailableMessage});
      co_return;
    }
    if (!permitted) {
      emitState(VpnError{kPermissionDeniedMessage});
      co_return;
    }
    pendingConnection_.reset();
  }

  emitState(VpnConnecting{});
  // Started after prepareVpn() has answered, so the time spent on the permission does not count
  // towards the timeout.
  restartWatchdog();

  QString message;
  bool hostFailed = false;
  try {
    co_await runConnectSequence(event, switching, oldId);
    // Leaves the state as it is: the host's `connected` event, not the end of this sequence,
    // brings VpnConnected.
    co_return;
  } catch (const HttpError& failure) {
    connection_log::writeHttpFailure(failure);
    message = mapApiError(std::current_exception()).message();
  } catch (const VpnUnavailableException&) {
    message = kUnavailableMessage;
  } catch (const toolkit::PlatformException&) {
    // The host follows its error reply with a `failed` event.
    hostFailed = true;
    connection_log::writeUnexpectedError(std::current_exception());
    message = kConnectFailedMessage;
  } catch (...) {
    // A malformed backend answer ends up here too, as a ConnectionAnswerError, and the user sees
    // only the general message.
    connection_log::writeUnexpectedError(std::current_exception());
    message = kConnectFailedMessage;
  }
  // Cleared before a state is emitted, so that the failed attempt's record is no longer taken for
  // the current connection.
  pendingConnection_.reset();

  // The watchdog keeps running: it acts only if the state is still stuck.
  if (switching && previous) {
    // Marks the connection that is shown again. When the `failed` event arrives,
    // onTunnelStatusChanged() uses the mark to ask whether the old tunnel survived instead of
    // reporting an error at once.
    if (hostFailed) returnedAfterFailedSwitch_ = previous->id;
    emitState(VpnConnected{*previous, ConnectionStats{}});
  } else {
    emitState(VpnError{message});
  }
}

// Makes the backend call, records the pending connection and then starts or switches the tunnel.
// Errors are left to onConnectRequested(), except those that postConnect() and
// applyTunnelOptions() handle themselves.
QCoro::Task<> ConnectionBloc::runConnectSequence(const ConnectRequested& event, bool switching,
                                                 std::optional<QString> oldId) {
  connection_log::write(std::string("calling POST /connections/connect (switch=") + (switching ? "true" : "false") +
                        ")");
  const HttpResponse response = co_await postConnect(connectRequestBody(event.preferredNodeId), switching);
  const Json answer = response.body;
  const ConnectAnswer read = readConnectAnswer(answer);

  // Must be set before the host is called: its `connected` event can arrive before the reply, and
  // without a record that event is ignored as a tunnel the app did not ask for.
  pendingConnection_ = ActiveConnection{read.connectionId, read.node, read.protocol, QStringLiteral("connecting"),
                                        QDateTime::currentDateTime()};
  connection_log::write("/connections/connect OK: " + connection_log::answerWithoutCredentials(answer));

  const QString config = QString::fromStdString(buildTunnelConfigJson(answer, isFeatureEnabled_("adBlocking")));
  co_await applyTunnelOptions();

  const QString serverName = read.nodeName.isEmpty() ? locationDisplayName(read.node) : read.nodeName;
  if (switching) {
    co_await vpnService_->switchServer(config, serverName);
    // The old record goes only after the host has accepted the switch. If switchServer() throws,
    // this line is skipped and the previous connection keeps its backend record. `oldId` has a
    // value whenever `switching` is true.
    deleteConnectionInBackground(*oldId);
  } else {
    co_await vpnService_->connect(config, serverName);
  }
}

// Posts the request and retries once if the failure names a stale connection; other failures, and
// one in the second attempt, go to the caller. `body` is passed as an lvalue so that it is still
// there for the retry.
QCoro::Task<HttpResponse> ConnectionBloc::postConnect(Json body, bool switching) {
  // Carries the id out of the catch block, because C++ does not allow co_await inside a handler.
  std::optional<QString> staleId;
  try {
    co_return co_await apiClient_->post(kConnectPath, body);
  } catch (const HttpError& failure) {
    staleId = staleConnectionId(failure);
    if (!staleId) throw;
  }
  connection_log::write("clearing stale connection " + staleId->toStdString() + " and retrying");
  co_await deleteConnection(*staleId);
  // During a switch the running tunnel is left alone, as switchServer() is to replace it;
  // otherwise a tunnel left over from the stale connection is stopped first.
  if (!switching) co_await disconnectQuietly();
  co_return co_await apiClient_->post(kConnectPath, body);
}

QCoro::Task<> ConnectionBloc::applyTunnelOptions() {
  try {
    const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
    const bool killSwitch = tryReadBool(*store, prefs::kKillSwitch).value_or(false);
    co_await vpnService_->setKillSwitch(killSwitch);
    const bool splitTunneling = tryReadBool(*store, prefs::kSplitTunneling).value_or(false);
    // With split tunneling off an empty list is sent, not nothing, so the host is told the setting
    // on each connect.
    const QStringList apps = splitTunneling ? splitTunnelApps(*store) : QStringList();
    co_await vpnService_->setSplitTunneling(apps);
  } catch (...) {
  }
}

QCoro::Task<> ConnectionBloc::onDisconnectRequested(const DisconnectRequested&) {
  cancelWatchdog();
  // Read before VpnDisconnecting is emitted, because a connection known only from the connected
  // state could not be found afterwards.
  const std::optional<QString> id = currentConnectionId();
  if (!id) {
    co_await disconnectQuietly();
    emitState(VpnDisconnected{});
    co_return;
  }
  emitState(VpnDisconnecting{});
  co_await deleteConnection(*id);
  try {
    co_await vpnService_->disconnect();
  } catch (const VpnUnavailableException&) {
    // Without a VPN host no `idle` event will come, so the final state has to be set here.
    pendingConnection_.reset();
    emitState(VpnDisconnected{});
  }
  // On success the host's `idle` event brings VpnDisconnected.
}

QCoro::Task<> ConnectionBloc::onConnectWatchdogFired(const ConnectWatchdogFired&) {
  // The alarm arrives as an event of its own, and the attempt may have ended before it is handled.
  if (!isPreparingOrConnecting()) co_return;
  connection_log::write("connect watchdog fired \u2014 resetting stuck state");
  co_await disconnectQuietly();
  // With the record gone, a late `connected` event finds nothing to show and is ignored.
  pendingConnection_.reset();
  emitState(VpnError{kTimedOutMessage});
}

QCoro::Task<> ConnectionBloc::onTunnelStatusChanged(const TunnelStatusChanged& changed) {
  // Taken and cleared on whichever status event comes first, so the mark covers exactly one event
  // after a failed switch.
  const std::optional<QString> returnedTo = std::exchange(returnedAfterFailedSwitch_, std::nullopt);
  // Here the pending record wins over the connected state, the reverse of currentConnection().
  // After a failed switch nothing is pending, and the connection shown again is used.
  const std::optional<ActiveConnection> record = pendingConnection_ ? pendingConnection_ : currentConnection();
  const VpnTunnelStatus status = changed.event.status;
  // These statuses settle an attempt, so the alarm must not fire for it later.
  if (status == VpnTunnelStatus::connected || status == VpnTunnelStatus::failed || status == VpnTunnelStatus::idle) {
    cancelWatchdog();
  }

  switch (status) {
    case VpnTunnelStatus::idle:
    case VpnTunnelStatus::preparing: {
      // The id has to be read first: clearing the record and emitting the new state remove both
      // places it can come from.
      const std::optional<QString> id = currentConnectionId();
      pendingConnection_.reset();
      if (id) deleteConnectionInBackground(*id);
      emitState(VpnDisconnected{});
      break;
    }
    case VpnTunnelStatus::connecting:
      // A reconnect the host starts by itself is not the app's to show.
      if (!pendingConnection_ && !isPreparingOrConnecting()) break;
      emitState(VpnConnecting{});
      break;
    case VpnTunnelStatus::connected:
      // Nor is a tunnel the app did not ask for.
      if (!record) break;
      {
        ActiveConnection connected = *record;
        connected.status = QStringLiteral("connected");
        emitState(VpnConnected{std::move(connected), ConnectionStats{}});
      }
      break;
    case VpnTunnelStatus::disconnecting:
      emitState(VpnDisconnecting{});
      break;
    case VpnTunnelStatus::failed:
      // The mark counts only if its connection is still the current one. The has_value() test is
      // needed because two empty optionals compare equal.
      co_await onTunnelFailed(changed.event.error, returnedTo.has_value() && returnedTo == currentConnectionId());
      break;
  }
}

// Takes the error by value, so it stays valid while the coroutine is suspended.
QCoro::Task<> ConnectionBloc::onTunnelFailed(std::optional<QString> error, bool afterFailedSwitch) {
  if (afterFailedSwitch) {
    // A switch that fails before the host stops the old core leaves the old
    // tunnel up: then the previous connection is still the one in use.
    bool running = false;
    try {
      running = co_await vpnService_->isTunnelRunning();
    } catch (...) {
    }
    // The previous connection is already shown as connected, so the state, the record and the
    // backend entry stay as they are. A failed query leaves `running` false and is handled as a
    // lost tunnel.
    if (running) co_return;
  }
  const std::optional<QString> id = currentConnectionId();
  pendingConnection_.reset();
  if (id) deleteConnectionInBackground(*id);
  // The host's error is shown as it came, for example dns_failed; the general text appears only if
  // there was none.
  emitState(VpnError{error.value_or(kTunnelErrorMessage)});
}

QCoro::Task<> ConnectionBloc::onTrafficStatsUpdated(const TrafficStatsUpdated& updated) {
  // Runs on its own, so updating the counter does not hold up the new statistics.
  if (isFeatureEnabled_("adBlocking")) spawnDetached(bumpAdsBlockedCounter());
  // Statistics that arrive in another state change nothing, so a late event cannot bring back a
  // connection that has ended.
  if (const auto* connected = std::get_if<VpnConnected>(&state())) {
    emitState(VpnConnected{connected->connection, ConnectionStats::from(updated.stats)});
  }
  co_return;
}

// Compares what the host and the backend say. If both know a connection, it is shown as connected;
// if only the backend does, its record is deleted; if only a tunnel runs, it is stopped. A failed
// query counts as a no, so with both failing the result is simply VpnDisconnected.
QCoro::Task<> ConnectionBloc::onRestoreConnectionRequested(const RestoreConnectionRequested&) {
  bool running = false;
  try {
    running = co_await vpnService_->isTunnelRunning();
  } catch (...) {
  }
  std::optional<Json> body;
  try {
    HttpResponse response = co_await apiClient_->get(QStringLiteral("/connections/active"));
    if (response.body.is_object()) body = std::move(response.body);
  } catch (...) {
  }

  const std::optional<QString> status = body ? optionalAnswerText(*body, "status") : std::nullopt;
  const bool active = status == QStringLiteral("connected") || status == QStringLiteral("connecting");
  if (running && active) {
    ActiveConnection restored = restoredConnection(*body);
    // Recorded as pending as well, so that later status events find the connection when the state
    // is no longer VpnConnected.
    pendingConnection_ = restored;
    emitState(VpnConnected{std::move(restored), ConnectionStats{}});
    co_return;
  }
  if (active) {
    if (const std::optional<QString> id = optionalAnswerText(*body, "id")) deleteConnectionInBackground(*id);
  } else if (running) {
    co_await disconnectQuietly();
  }
  pendingConnection_.reset();
  emitState(VpnDisconnected{});
}

QCoro::Task<> ConnectionBloc::deleteConnection(QString id) { return deleteQuietly(apiClient_, std::move(id)); }

// Returns without waiting for the request, but the deletion is still counted in `work_` until it
// ends.
void ConnectionBloc::deleteConnectionInBackground(QString id) {
  spawnDetached(whileCounted(work_.begin(), deleteQuietly(apiClient_, std::move(id))));
}

// Used for cleanup, where the caller goes on to its next state whether or not the host could stop
// a tunnel.
QCoro::Task<> ConnectionBloc::disconnectQuietly() {
  try {
    co_await vpnService_->disconnect();
  } catch (...) {
  }
}

// `armed` is the timer's context object, so Qt drops the call if that object is destroyed before
// the timeout.
ConnectionBloc::WatchdogAlarm ConnectionBloc::alarmAfter(std::chrono::milliseconds timeout) {
  return [timeout](QObject& armed, std::function<void()> fire) {
    QTimer::singleShot(timeout, &armed, std::move(fire));
  };
}

void ConnectionBloc::restartWatchdog() {
  cancelWatchdog();
  if (isClosed()) return;
  // Each arming gets an object of its own, whose identity tells this alarm from earlier ones. As a
  // child of context() it is destroyed with it at the latest.
  auto* armed = new QObject(context());
  watchdog_ = armed;
  watchdogAlarm_(*armed, [this, armed = QPointer<QObject>(armed)] {
    // deleteLater() acts only once control is back in the event loop, so a cancelled alarm can
    // still fire before its object is gone. The comparison with `watchdog_` rejects that case and
    // an alarm replaced by a newer one.
    if (!armed || watchdog_ != armed) return;
    watchdog_ = nullptr;
    armed->deleteLater();
    add(ConnectWatchdogFired{});
  });
}

// Clearing `watchdog_` is what disarms the alarm at once; the object itself is deleted later.
// Calling this with nothing armed does no harm.
void ConnectionBloc::cancelWatchdog() {
  if (QObject* armed = watchdog_.data()) armed->deleteLater();
  watchdog_ = nullptr;
}

bool ConnectionBloc::isPreparingOrConnecting() const {
  return std::holds_alternative<VpnPreparing>(state()) || std::holds_alternative<VpnConnecting>(state());
}

}  // namespace morvane
