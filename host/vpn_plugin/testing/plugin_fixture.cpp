/*
 * Brings up the VPN plug-in in a network namespace of the test's own and drives it over its method
 * channel as the app would. SetUp() prepares what outlives a plug-in: folders, environment,
 * namespace, remote server, resolver and elevation. StartPlugin() puts the network, app thread,
 * host and client on top and can be called again for a fresh plug-in. TearDown() starts with the
 * plug-in and ends with the namespace, so that nothing is taken away from under a running part.
 */
#include "host/vpn_plugin/testing/plugin_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "contract/vpn_methods.h"
#include "host/platform/testing/ip_command.h"
#include "host/vpn_plugin/vpn_plugin.h"
#include "host/window/command_line.h"
#include "host/window/tray_status.h"

namespace morvane::host::testing {

namespace {

using namespace std::chrono_literals;
using toolkit::EncodableMap;
using toolkit::EncodableValue;

// Open to the owner alone, as XDG_RUNTIME_DIR has to be. A folder that already exists gives false.
bool MakeFolder(const std::filesystem::path& path) { return mkdir(path.c_str(), S_IRWXU) == 0; }

EncodableValue ConnectArguments(const std::string& document, const std::string& serverName) {
  return EncodableMap{{"config", document}, {"serverName", serverName}};
}

}  // namespace

std::vector<std::u16string> RecordingTrayTip::tips() const {
  const std::lock_guard lock(mutex_);
  return tips_;
}

// Stores the text as it stands at this request, so tips() lists them in order, repeats included.
void RecordingTrayTip::PostTipRefresh() {
  const std::lock_guard lock(mutex_);
  tips_.push_back(PendingText());
}

void PluginTest::SetUp() {
  if (geteuid() != 0) GTEST_SKIP() << "needs root: the tunnel comes up in network namespaces of the test's own";
  if (access(kNft, X_OK) != 0) GTEST_SKIP() << kNft << " is missing (bash scripts/setup installs nftables)";

  // Every thread reads the environment: it is set before the first starts.
  scratch_ = std::make_unique<ScratchFolder>();
  for (const char* folder : {"home", "data", "config", "runtime", "tmp"}) ASSERT_TRUE(MakeFolder(*scratch_ / folder));
  for (const auto& [name, folder] : {std::pair{"HOME", "home"}, std::pair{"XDG_DATA_HOME", "data"},
                                     std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_RUNTIME_DIR", "runtime"},
                                     std::pair{"TMPDIR", "tmp"}}) {
    environment_.push_back(std::make_unique<ScopedEnvironment>(name, (*scratch_ / folder).string()));
  }
  // No desktop for openVpnSettings to open a window on.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    environment_.push_back(std::make_unique<ScopedEnvironment>(name, std::nullopt));
  }

  std::string whyNot;
  // A machine that allows no namespace skips the test; once inside one, a server or resolver that
  // does not start fails it.
  namespace_ = TestNetwork::Enter(whyNot);
  if (!namespace_) GTEST_SKIP() << whyNot;
  server_ = RemoteServer::Start(20ms, whyNot);
  ASSERT_TRUE(server_) << whyNot;
  // kUnknownName is left out on purpose: FailAConnect() relies on its lookup failing.
  dns_ = DnsStub::Start({{kServerName, {RemoteServer::kAddress}, {}}, {kOtherServerName, {RemoteServer::kAddress}, {}}},
                        whyNot);
  ASSERT_TRUE(dns_) << whyNot;

  elevation_ = std::make_unique<NamespaceElevation>(namespace_->name());
  activeTrayIcon = &tray_;
}

// GoogleTest calls this even when SetUp() skipped or failed, so any of these members may still be
// null. The environment and the scratch folder stay until the fixture itself is destroyed.
void PluginTest::TearDown() {
  ShutDownPlugin();
  // The client was built on the host's messenger and the app thread, and the host on that thread
  // and the network, so they go in the reverse order of their making.
  client_.reset();
  host_.reset();
  appThread_.reset();
  network_.reset();
  activeTrayIcon = nullptr;
  // This is global state, put back so that the next test in the process starts without it.
  autoConnectAtStart = false;
  dns_.reset();
  server_.reset();
  // Leaves the namespace, and every rule and adapter left in it.
  namespace_.reset();
}

void PluginTest::StartPlugin(const PluginOptions& options) {
  ShutDownPlugin();
  client_.reset();
  host_.reset();
  appThread_.reset();
  // The earlier host was given a plain pointer to the old network, so the replacement has to wait
  // until that host is gone. Notes start empty again.
  network_ = std::make_unique<NotingNetwork>();
  appThread_ = std::make_unique<toolkit::PlatformThread>();
  host_ = std::make_unique<PluginHost>(*appThread_);
  // The elevation is the one from SetUp(), so its answers and start counts carry over from one
  // plug-in to the next.
  RegisterVpnPlugin(*host_, VpnPluginParts{.corePath = options.corePath,
                                           .elevation = elevation_.get(),
                                           .network = network_.get(),
                                           .tunDriver = options.tunDriver,
                                           .coreWaits = options.coreWaits,
                                           .adapterTimeout = options.adapterTimeout,
                                           .firewallWaits = options.firewallWaits});
  ASSERT_TRUE(host_->HasPlugins());
  client_ = std::make_unique<ChannelClient>(host_->AppMessenger(), *appThread_);
  if (options.listen) {
    ASSERT_TRUE(client_->Listen());
  }
}

void PluginTest::ShutDownPlugin() {
  // The host and client objects are kept, because the client still holds what the app side
  // received.
  if (host_) host_->ShutDown();
}

std::string PluginTest::Document(AppTunnelDocumentParts parts) const {
  // Overrides any port the test put into its copy of the parts.
  parts.port = server_->port();
  return AppTunnelDocument(parts);
}

CallReply PluginTest::Connect(const std::string& document, const std::string& serverName) {
  return client_->Call(contract::method::kConnect, ConnectArguments(document, serverName));
}

CallReply PluginTest::SwitchServer(const std::string& document, const std::string& serverName) {
  return client_->Call(contract::method::kSwitchServer, ConnectArguments(document, serverName));
}

CallReply PluginTest::Disconnect() { return client_->Call(contract::method::kDisconnect); }

void PluginTest::FailAConnect() {
  // Taken before the connect, so that a failed event from an earlier attempt is not mistaken for
  // this one.
  const std::size_t mark = client_->Size();
  ASSERT_EQ(Connect(Document({.server = kUnknownName}), "Nowhere").code, "DNS_FAILED");
  ASSERT_TRUE(client_->WaitForLine("status:failed dns_failed", mark));
}

bool PluginTest::IsRunning() {
  const CallReply reply = client_->Call(contract::method::kIsRunning);
  // A reply of another type fails the test but lets it go on, with false as the result.
  const bool* running = reply.value.If<bool>();
  EXPECT_TRUE(running != nullptr) << reply.line;
  return running != nullptr && *running;
}

void PluginTest::SetKillSwitch(bool enabled) {
  EXPECT_EQ(client_->Call(contract::method::kSetKillSwitch, EncodableMap{{"enabled", enabled}}).line, "reply:null");
}

void PluginTest::SetAutoConnect(bool boot, bool networkChange) {
  EXPECT_EQ(client_->Call(contract::method::kSetAutoConnect, EncodableMap{{"boot", boot}, {"networkChange", networkChange}})
                .line,
            "reply:null");
}

std::filesystem::path PluginTest::CoreConfigPath() const { return elevation_->LastCoreConfig(); }
std::filesystem::path PluginTest::DataFolder() const { return *scratch_ / "data" / "Quorlin"; }
std::filesystem::path PluginTest::LastConfigPath() const { return DataFolder() / "last_config.json"; }
std::filesystem::path PluginTest::AutostartEntryPath() const {
  return *scratch_ / "config" / "autostart" / "MorvaneVPN.desktop";
}

bool PluginTest::WaitForPair(const std::string& name, platform::InterfaceChangeKind kind) {
  // For "veth9" this waits for "veth9" and then "veth9p", with a full wait for each. Changes noted
  // since StartPlugin() count, even those from before this call. Copying the characters one by one
  // suits ASCII names.
  for (const std::string& end : {name, name + "p"}) {
    if (!network_->WaitFor(std::u16string(end.begin(), end.end()), kind)) return false;
  }
  return true;
}

void VpnPluginTest::SetUp() {
  PluginTest::SetUp();
  // A skip or fatal failure in the base only returns from that function, so it is checked here
  // before StartPlugin() uses members that may not have been made.
  if (IsSkipped() || HasFatalFailure()) return;
  StartPlugin();
}

bool AddInterfacePair(const std::string& name) {
  return RunIp({"link", "add", name, "type", "veth", "peer", "name", name + "p"});
}

bool Eventually(const std::function<bool()>& holds) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // The condition is tried before the clock is looked at, so it runs at least once, and one that
  // already holds returns without sleeping.
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

}  // namespace morvane::host::testing
