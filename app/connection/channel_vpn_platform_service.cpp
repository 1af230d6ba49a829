/*
 * Turns each service call into one invocation on the method channel and the host's two event
 * channels into typed streams. Calls go through invokeVpnMethod; those with a yes or no answer
 * reach it by way of invokeForBool, which checks the reply's type, and of the others only
 * getInstalledApps reads the reply. Events run the other way: the constructor subscribes, each
 * event is parsed, and what parses is added to the controller behind statusStream or statsStream.
 */
#include "app/connection/channel_vpn_platform_service.h"

#include "app/connection/vpn_event_parsing.h"
#include "app/connection/vpn_reply_format_error.h"
#include "app/connection/vpn_unavailable_exception.h"
#include "contract/vpn_contract.h"
#include "toolkit/engine/app_binding.h"

namespace morvane {
namespace {

using toolkit::EncodableList;
using toolkit::EncodableMap;
using toolkit::EncodableValue;

EncodableValue connectArguments(const QString& config, const QString& serverName) {
  return EncodableMap{
      {contract::arg::kConfig, config.toStdString()},
      {contract::arg::kServerName, serverName.toStdString()},
  };
}

}  // namespace

ChannelVpnPlatformService::ChannelVpnPlatformService(toolkit::BinaryMessenger& messenger)
    : methodChannel_(messenger, contract::channel::kMethods),
      statusChannel_(messenger, contract::channel::kStatusEvents),
      statsChannel_(messenger, contract::channel::kStatsEvents) {
  const auto ignoreChannelError = [](const toolkit::PlatformException&) {};
  // The callbacks hold this, so the object has to stay at one address; that is why it cannot be
  // copied.
  statusSubscription_ = statusChannel_.listen(
      [this](const EncodableValue& event) {
        if (const auto parsed = parseStatusEvent(event)) statusController_.add(*parsed);
      },
      ignoreChannelError);
  statsSubscription_ = statsChannel_.listen(
      [this](const EncodableValue& event) {
        if (const auto parsed = parseStatsEvent(event)) statsController_.add(*parsed);
      },
      ignoreChannelError);
}

std::shared_ptr<VpnPlatformService> ChannelVpnPlatformService::create() {
  return std::make_shared<ChannelVpnPlatformService>(toolkit::AppBinding::ensureInitialized().messenger());
}

// The parameters are taken by value because a coroutine can suspend, and a reference to a caller's
// temporary could be dead by the time it resumes.
QCoro::Task<EncodableValue> ChannelVpnPlatformService::invokeVpnMethod(std::string method,
                                                                       EncodableValue arguments) {
  try {
    // Awaited inside the try block, since the exception appears at the await and only there can
    // the catch below translate it.
    co_return co_await methodChannel_.invokeMethod(std::move(method), std::move(arguments));
  } catch (const toolkit::MissingPluginException&) {
    throw VpnUnavailableException();
  }
}

QCoro::Task<bool> ChannelVpnPlatformService::invokeForBool(std::string method) {
  // method is copied, not moved, because the error message below still needs it.
  const EncodableValue reply = co_await invokeVpnMethod(method);
  // A null reply counts as no. A reply of another type, such as the number 1, is an error and not
  // a true.
  if (reply.IsNull()) co_return false;
  if (const auto* flag = reply.If<bool>()) co_return *flag;
  throw VpnReplyFormatError(method + ": the reply is not a bool");
}

QCoro::Task<bool> ChannelVpnPlatformService::prepareVpn() {
  // Not a coroutine itself: it hands on the task of invokeForBool, and a failure surfaces where
  // the caller awaits it.
  return invokeForBool(contract::method::kPrepare);
}

QCoro::Task<bool> ChannelVpnPlatformService::isTunnelRunning() {
  return invokeForBool(contract::method::kIsRunning);
}

QCoro::Task<> ChannelVpnPlatformService::connect(QString config, QString serverName) {
  co_await invokeVpnMethod(contract::method::kConnect, connectArguments(config, serverName));
}

QCoro::Task<> ChannelVpnPlatformService::switchServer(QString config, QString serverName) {
  co_await invokeVpnMethod(contract::method::kSwitchServer, connectArguments(config, serverName));
}

QCoro::Task<> ChannelVpnPlatformService::disconnect() {
  co_await invokeVpnMethod(contract::method::kDisconnect);
}

QCoro::Task<> ChannelVpnPlatformService::setKillSwitch(bool enabled) {
  // Built before the await: g++ 12 rejects a braced map inside co_await.
  EncodableMap arguments{{contract::arg::kEnabled, enabled}};
  co_await invokeVpnMethod(contract::method::kSetKillSwitch, std::move(arguments));
}

QCoro::Task<> ChannelVpnPlatformService::setSplitTunneling(QStringList apps) {
  EncodableList paths;
  // The order of the apps is kept, and no apps are sent as an empty list, not as a null.
  for (const QString& app : apps) paths.emplace_back(app.toStdString());
  EncodableMap arguments{{contract::arg::kApps, std::move(paths)}};
  co_await invokeVpnMethod(contract::method::kSetSplitTunneling, std::move(arguments));
}

QCoro::Task<> ChannelVpnPlatformService::setAutoConnect(bool boot, bool networkChange) {
  EncodableMap arguments{
      {contract::arg::kBoot, boot},
      {contract::arg::kNetworkChange, networkChange},
  };
  co_await invokeVpnMethod(contract::method::kSetAutoConnect, std::move(arguments));
}

QCoro::Task<bool> ChannelVpnPlatformService::isIgnoringBatteryOptimizations() {
  return invokeForBool(contract::method::kIsIgnoringBatteryOptimizations);
}

QCoro::Task<> ChannelVpnPlatformService::requestDisableBatteryOptimization() {
  co_await invokeVpnMethod(contract::method::kRequestDisableBatteryOptimization);
}

QCoro::Task<> ChannelVpnPlatformService::openVpnSettings() {
  co_await invokeVpnMethod(contract::method::kOpenVpnSettings);
}

QCoro::Task<std::vector<InstalledApp>> ChannelVpnPlatformService::getInstalledApps() {
  const EncodableValue reply = co_await invokeVpnMethod(contract::method::kGetInstalledApps);
  std::vector<InstalledApp> apps;
  // A null reply gives an empty list, while any other reply that is not a list throws, so callers
  // can tell a malformed answer from no apps.
  if (reply.IsNull()) co_return apps;
  const auto* entries = reply.If<EncodableList>();
  if (entries == nullptr) throw VpnReplyFormatError("getInstalledApps: the reply is not a list");
  apps.reserve(entries->size());
  // entries points into reply, which must therefore outlive this loop. An exception from a single
  // entry would end the whole call, so no partial list is returned.
  for (const EncodableValue& entry : *entries) apps.push_back(installedAppFromEntry(entry));
  co_return apps;
}

}  // namespace morvane
