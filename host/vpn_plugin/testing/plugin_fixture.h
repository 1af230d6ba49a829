#pragma once

#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/platform/testing/file_facts.h"
#include "host/platform/testing/scoped_environment.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/vpn_plugin/kill_switch.h"
#include "host/vpn_plugin/testing/app_tunnel_document.h"
#include "host/vpn_plugin/testing/channel_client.h"
#include "host/vpn_plugin/testing/dns_stub.h"
#include "host/vpn_plugin/testing/namespace_elevation.h"
#include "host/vpn_plugin/testing/noting_network.h"
#include "host/vpn_plugin/testing/patient_waits.h"
#include "host/vpn_plugin/testing/plugin_host.h"
#include "host/vpn_plugin/testing/remote_server.h"
#include "host/vpn_plugin/testing/test_network.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/window/tray_tip.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"
#include "toolkit/channels/platform_thread.h"

namespace morvane::host::testing {

// Names the test's resolver answers with the remote server's address.
inline constexpr char kServerName[] = "vpn.test";
inline constexpr char kOtherServerName[] = "backup.test";
// One it knows nothing of.
inline constexpr char kUnknownName[] = "missing.test";

// Only keeps a broken test from hanging.
inline constexpr std::chrono::seconds kPatience = ChannelClient::kPatience;

// The tray tip as the main window's icon would get it.
class RecordingTrayTip final : public TrayTip {
 public:
  std::vector<std::u16string> tips() const;

 private:
  void PostTipRefresh() override;
  mutable std::mutex mutex_;
  std::vector<std::u16string> tips_;
};

struct PluginOptions {
  std::filesystem::path corePath = MORVANE_NIMBREL_PATH;
  std::filesystem::path tunDriver = "/dev/net/tun";
  // The app side listens on both event channels before the test goes on.
  bool listen = true;
  CoreWaits coreWaits = kPatientCoreWaits;
  std::chrono::milliseconds adapterTimeout = kPatientAdapterTimeout;
  // The firewall's runs are expected to end.
  FirewallRunWaits firewallWaits = {.arm = kHostPatience, .disarm = kHostPatience};
};

// The plug-in as the engine runs it, with the real core, firewall, routes
// and resolver, in a network namespace of the test's own that reaches a
// remote server (its default route) and answers names locally. Every per-user
// folder points into a scratch folder, set before any thread starts. Skipped,
// with the reason, where the machine allows none of this.
class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the plug-in through its registration and an app side for it; any
  // earlier one is shut down first.
  void StartPlugin(const PluginOptions& options = {});
  // The engine's shutdown: the messenger stops, then the platform thread,
  // then the plug-in goes. What the app side received stays readable.
  void ShutDownPlugin();

  ChannelClient& client() { return *client_; }
  NamespaceElevation& elevation() { return *elevation_; }
  NotingNetwork& network() { return *network_; }
  // Waits until the plug-in has dealt with both ends of a pair coming or
  // going.
  bool WaitForPair(const std::string& name, platform::InterfaceChangeKind kind);
  RecordingTrayTip& tray() { return tray_; }
  const std::string& namespaceName() const { return namespace_->name(); }
  std::uint16_t serverPort() const { return server_->port(); }

  // The app's document for the remote server, under the name `parts.server`.
  std::string Document(AppTunnelDocumentParts parts = {}) const;

  CallReply Connect(const std::string& document, const std::string& serverName = "Oslo");
  CallReply SwitchServer(const std::string& document, const std::string& serverName = "Oslo");
  CallReply Disconnect();
  // A connect the app asks for that fails (its server's name resolves to
  // nothing), waited for to its "failed" event: it leaves no tunnel, and
  // nothing that the app has to show.
  void FailAConnect();
  bool IsRunning();
  void SetKillSwitch(bool enabled);
  void SetAutoConnect(bool boot, bool networkChange);

  // Where the last core started reads its configuration (a root-only file
  // of its supervisor's).
  std::filesystem::path CoreConfigPath() const;
  std::filesystem::path DataFolder() const;
  std::filesystem::path LastConfigPath() const;
  std::filesystem::path AutostartEntryPath() const;
  std::filesystem::path Scratch(const std::string& name) const { return *scratch_ / name; }

 private:
  std::unique_ptr<ScratchFolder> scratch_;
  std::vector<std::unique_ptr<ScopedEnvironment>> environment_;
  std::unique_ptr<TestNetwork> namespace_;
  std::unique_ptr<RemoteServer> server_;
  std::unique_ptr<DnsStub> dns_;
  std::unique_ptr<NamespaceElevation> elevation_;
  RecordingTrayTip tray_;
  std::unique_ptr<NotingNetwork> network_;
  std::unique_ptr<toolkit::PlatformThread> appThread_;
  std::unique_ptr<PluginHost> host_;
  std::unique_ptr<ChannelClient> client_;
};

// With the plug-in started and listened to.
class VpnPluginTest : public PluginTest {
 protected:
  void SetUp() override;
};

// The stand-in cores this process started that have not been reaped.
inline std::vector<pid_t> RunningCores() { return CoreChildren(MORVANE_NIMBREL_PATH); }
// Adds the interface `name` and its peer `name` + "p" (a veth pair, which
// every kernel here has).
bool AddInterfacePair(const std::string& name);

// Waits until `holds` (which nothing else wakes for) is true; false once the
// patience is over. Only to keep a broken test from hanging.
bool Eventually(const std::function<bool()>& holds);

// The statistics event's member, when it has the codec type T.
template <typename T>
const T* StatsMember(const toolkit::EncodableValue& event, const char* name) {
  const toolkit::EncodableValue* member = event.Find(name);
  return member == nullptr ? nullptr : member->If<T>();
}

}  // namespace morvane::host::testing
