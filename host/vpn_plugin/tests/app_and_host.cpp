/*
 * Wires the app's connection bloc to the VPN plug-in in one process and records the states it
 * delivers. Calls pass from the bloc through the service and the wire log to the host, and answers
 * return on the app's runner, so a test has to keep the event loop turning with eventually or
 * settle. The preferences are shared by the whole process and are reset at both ends of this
 * object's life.
 */
#include "host/vpn_plugin/tests/app_and_host.h"

#include <QCoreApplication>

#include "app/backend/app_config.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/signed_in_client.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/settings/preferences_store.h"
#include "toolkit/testing/process_events.h"

namespace morvane::host::testing {

namespace {

constexpr qint64 kPatienceMs = 60'000;

}  // namespace


AppAndHost::AppAndHost(VpnPluginParts parts)
    : tokens_(std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>())),
      appRunner_(QCoreApplication::instance()) {
  // The preferences of this home, not those an earlier test loaded.
  PreferencesStore::resetInstanceForTesting();
  useTestbedConfig(backend_);
  apiClient_ = signedInApiClient(tokens_, backend_);
  // Before the app listens, as the window registers it before the app runs.
  RegisterVpnPlugin(host_, std::move(parts));
  service_ = std::make_shared<ChannelVpnPlatformService>(wire_);
  bloc_ = std::make_shared<ConnectionBloc>(apiClient_, service_,
                                           [](std::string_view name) { return name == "adBlocking"; });
  subscription_ = bloc_->listen([this](const VpnState& state) { states_.push_back(state); });
}

AppAndHost::~AppAndHost() {
  // The bloc has to finish while the host can still answer, so the shutdown comes last of the
  // three.
  settle();
  bloc_->close();
  host_.ShutDown();
  AppConfig::resetForTesting();
  PreferencesStore::resetInstanceForTesting();
}

std::vector<std::string> AppAndHost::stateKinds() const {
  std::vector<std::string> kinds;
  for (const VpnState& state : states_) {
    std::string kind = describe(state);
    // Drops only neighbours: A, A, B, A becomes A, B, A.
    if (kinds.empty() || kinds.back() != kind) kinds.push_back(std::move(kind));
  }
  return kinds;
}

std::vector<ConnectionStats> AppAndHost::statistics() const {
  std::vector<ConnectionStats> statistics;
  for (const VpnState& state : states_) {
    const auto* connected = std::get_if<VpnConnected>(&state);
    if (connected != nullptr && connected->stats != ConnectionStats{}) statistics.push_back(connected->stats);
  }
  return statistics;
}

bool AppAndHost::eventually(const std::function<bool()>& done) {
  return toolkit::processEventsUntil(done, std::chrono::milliseconds(kPatienceMs));
}

bool AppAndHost::settle() {
  // What the host still sends back, then what the bloc does with it.
  const auto back = std::make_shared<bool>(false);
  // A marker sent to the platform thread and back arrives behind the replies queued before it. Its
  // flag is shared because the tasks may outlive a wait that timed out.
  host_.PlatformThread().PostTask([this, back] { appRunner_.PostTask([back] { *back = true; }); });
  // Each wait has its own minute, and the second is skipped when the first fails.
  return eventually([back] { return *back; }) && eventually([this] { return !bloc_->isBusy(); });
}

}  // namespace morvane::host::testing
