#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/backend/api_client.h"
#include "app/backend/token_store.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/testing/connection_test_values.h"
#include "app/shell/state/uncaught_error_capture.h"
#include "host/vpn_plugin/testing/plugin_host.h"
#include "host/vpn_plugin/tests/wire_log.h"
#include "host/vpn_plugin/vpn_plugin.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/channels/qt_task_runner.h"

namespace morvane::host::testing {

// What a user's tap runs through, in one process: the app's connection state
// machine, signed in to a running testbed backend, over the engine's
// arrangement of the channels (the app on Qt's thread, the host on a
// platform thread) with the real VPN plug-in behind them. Every state of the
// bloc is recorded. Make it inside the test's network namespace and scratch
// home: the backend, the host's threads and the core all start from here.
class AppAndHost {
 public:
  explicit AppAndHost(VpnPluginParts parts);
  // Lets the bloc's work end, then shuts the host down as the engine does.
  ~AppAndHost();
  AppAndHost(const AppAndHost&) = delete;
  AppAndHost& operator=(const AppAndHost&) = delete;

  testbed::TestbedBackend& backend() { return backend_; }
  ConnectionBloc& bloc() { return *bloc_; }
  WireLog& wire() { return wire_; }
  PluginHost& host() { return host_; }
  const std::vector<std::string>& uncaughtErrors() const { return uncaught_.messages; }

  // The kinds of the states delivered so far, a repeated kind once, and for
  // VpnError its message: "VpnConnected", "VpnError(dns_failed)".
  std::vector<std::string> stateKinds() const;
  // The statistics of the VpnConnected states delivered so far that carry
  // any, in order.
  std::vector<ConnectionStats> statistics() const;

  // Runs the event loop until `done`; false when that has not come after a
  // minute.
  static bool eventually(const std::function<bool()>& done);
  // Until the bloc's handlers and background requests have ended.
  bool settle();

 private:
  UncaughtErrorCapture uncaught_;
  testbed::TestbedBackend backend_;
  std::shared_ptr<TokenStore> tokens_;
  std::shared_ptr<ApiClient> apiClient_;
  toolkit::QtTaskRunner appRunner_;
  PluginHost host_{appRunner_};
  WireLog wire_{host_.AppMessenger()};
  std::shared_ptr<ChannelVpnPlatformService> service_;
  std::shared_ptr<ConnectionBloc> bloc_;
  std::vector<VpnState> states_;
  StateSubscription subscription_;
};

}  // namespace morvane::host::testing
