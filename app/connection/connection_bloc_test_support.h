#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/backend/api_client.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/signed_in_client.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/testing/connection_test_values.h"
#include "app/settings/preferences_sandbox.h"
#include "app/shell/state/uncaught_error_capture.h"
#include "contract/testing/fake_vpn_host.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/foundation/debug_print.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {

using toolkit::eventually;

// Holds the host's thread while it lives (from block() on), so calls to the
// host wait in its queue.
class HostThreadGate {
 public:
  explicit HostThreadGate(toolkit::PlatformThread& thread) : thread_(thread) {}
  ~HostThreadGate() { release(); }
  HostThreadGate(const HostThreadGate&) = delete;
  HostThreadGate& operator=(const HostThreadGate&) = delete;

  void block() {
    {
      const std::lock_guard lock(state_->mutex);
      state_->held = true;
    }
    thread_.PostTask([state = state_] {
      std::unique_lock lock(state->mutex);
      state->changed.wait(lock, [&] { return !state->held; });
    });
  }

  void release() {
    {
      const std::lock_guard lock(state_->mutex);
      state_->held = false;
    }
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
  };
  toolkit::PlatformThread& thread_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The bloc as the app makes it: signed in to a running testbed backend, with
// preferences of its own, over the engine's arrangement of the channels (the
// scripted host plug-in on a platform thread, the app on Qt's thread). It
// records every state and debug line. Public, so that table rows can arrange it.
// The connect watchdog's alarms, which fire only when the test fires them.
class HeldWatchdogAlarms {
 public:
  ConnectionBloc::WatchdogAlarm alarm() {
    return [this](QObject& armed, std::function<void()> fire) { held_.push_back({&armed, std::move(fire)}); };
  }
  // Fires every alarm armed so far whose watchdog is still there; the bloc
  // ignores those it cancelled.
  void fire() {
    for (auto& [armed, fire] : std::exchange(held_, {})) {
      if (armed) fire();
    }
  }

 private:
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> held_;
};

class ConnectionBlocTest : public testing::Test {
 public:
  using Json = nlohmann::ordered_json;
  using FakeVpnHost = contract::FakeVpnHost;

  explicit ConnectionBlocTest(bool withHost = true) {
    useTestbedConfig(backend_);
    apiClient_ = signedInApiClient(tokens_, backend_);
    if (withHost) host_.emplace(hub_.HostSide());
    service_ = std::make_shared<ChannelVpnPlatformService>(hub_.AppSide());
    if (withHost) {
      eventually([this] {
        return host_->isListening(FakeVpnHost::Stream::status) && host_->isListening(FakeVpnHost::Stream::stats);
      }, "the host sees both streams listened to");
    }
  }

  ~ConnectionBlocTest() override {
    if (bloc_) {
      settle();
      bloc_->close();
    }
    gate_.release();
    hub_.Stop();
    hostThread_.Stop();
    AppConfig::resetForTesting();
  }

  // Made at the first use; its watchdog fires by watchdogAlarms_.fire().
  ConnectionBloc& bloc() {
    if (!bloc_) {
      bloc_ = std::make_shared<ConnectionBloc>(
          apiClient_, service_, [this](std::string_view name) { return name == "adBlocking" && adBlocking_; },
          watchdogAlarms_.alarm());
      states_ = bloc_->listen([this](const VpnState& state) { recorded_.push_back(state); });
    }
    return *bloc_;
  }

  FakeVpnHost& host() { return *host_; }

  // Lets everything already posted to the host, and what it posts back, arrive.
  void roundTrip() {
    bool back = false;
    hostThread_.PostTask([this, &back] { appRunner_.PostTask([&back] { back = true; }); });
    eventually([&] { return back; }, "a round trip to the host");
  }

  // Until the host's replies and events have arrived and the bloc's handlers
  // and background requests have all ended.
  void settle() {
    for (int pass = 0; pass < 2; ++pass) {
      roundTrip();
      eventually([this] { return !bloc_->isBusy(); }, "the bloc's work ends");
    }
  }

  void add(ConnectionEvent event) { bloc().add(std::move(event)); }
  void addAndSettle(ConnectionEvent event) {
    add(std::move(event));
    settle();
  }

  std::string stateName() { return describe(bloc().state()); }
  // The states delivered since the last call.
  std::vector<std::string> takeStates() {
    std::vector<std::string> names;
    for (const VpnState& state : recorded_) names.push_back(describe(state));
    recorded_.clear();
    return names;
  }
  const VpnConnected& connected() {
    const auto* state = std::get_if<VpnConnected>(&bloc().state());
    if (!state) throw std::logic_error("not connected but " + stateName());
    return *state;
  }

  // A connect from the current state, to its end.
  const ActiveConnection& connectTo() {
    addAndSettle(ConnectRequested{});
    return connected().connection;
  }
  const ActiveConnection& connectTo(const QString& nodeId) {
    addAndSettle(ConnectRequested{nodeId});
    return connected().connection;
  }

  // A server connection made outside the bloc, as by an earlier run of the app.
  std::string openServerConnection() {
    const HttpResponse answer = toolkit::waitFor(apiClient_->post(QStringLiteral("/connections/connect"), Json::object()));
    return answer.body.at("connectionId").get<std::string>();
  }

  // The host's calls of `method` since the start, or only their methods.
  std::vector<toolkit::MethodCall> hostCalls(const std::string& method) const {
    std::vector<toolkit::MethodCall> matching;
    for (auto& call : host_->calls()) {
      if (call.method == method) matching.push_back(std::move(call));
    }
    return matching;
  }
  std::vector<std::string> hostMethods() const {
    std::vector<std::string> methods;
    for (const auto& call : host_->calls()) methods.push_back(call.method);
    return methods;
  }
  static std::string textArgument(const toolkit::MethodCall& call, const std::string& key) {
    const toolkit::EncodableValue* value = call.arguments.Find(key);
    const std::string* text = value ? value->If<std::string>() : nullptr;
    return text ? *text : "<none>";
  }

  // The statuses the backend answered DELETE /connections/<id> with, in order.
  std::vector<int> deleteStatuses(const std::string& id) const {
    std::vector<int> statuses;
    for (const auto& request : backend_.requestsTo("DELETE", "/connections/" + id)) statuses.push_back(request.status);
    return statuses;
  }
  std::vector<std::string> connectBodies() const {
    std::vector<std::string> bodies;
    for (const auto& request : backend_.requestsTo("POST", "/connections/connect")) bodies.push_back(request.body);
    return bodies;
  }

  bool logged(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }

  std::vector<std::string> lines_;
  toolkit::DebugPrintCapture capture_{[this](std::string_view line) { lines_.emplace_back(line); }};
  UncaughtErrorCapture uncaught_;
  PreferencesSandbox sandbox_;
  testbed::TestbedBackend backend_;
  std::shared_ptr<TokenStore> tokens_ = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
  std::shared_ptr<ApiClient> apiClient_;
  toolkit::PlatformThread hostThread_;
  toolkit::QtTaskRunner appRunner_{QCoreApplication::instance()};
  toolkit::MessengerHub hub_{hostThread_, appRunner_};
  HostThreadGate gate_{hostThread_};
  std::optional<FakeVpnHost> host_;
  std::shared_ptr<ChannelVpnPlatformService> service_;
  bool adBlocking_ = true;
  HeldWatchdogAlarms watchdogAlarms_;
  std::shared_ptr<ConnectionBloc> bloc_;
  std::vector<VpnState> recorded_;
  StateSubscription states_;
};

}  // namespace morvane
