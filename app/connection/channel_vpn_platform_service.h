#pragma once

#include <memory>
#include <string>

#include "app/connection/vpn_platform_service.h"
#include "toolkit/channels/app_event_channel.h"
#include "toolkit/channels/app_method_channel.h"
#include "toolkit/channels/binary_messenger.h"

namespace morvane {

// VpnPlatformService over the host's named channels. It listens to both
// event channels from its construction for as long as it lives, ignoring
// channel errors and dropping malformed events.
class ChannelVpnPlatformService final : public VpnPlatformService {
 public:
  explicit ChannelVpnPlatformService(toolkit::BinaryMessenger& messenger);
  ChannelVpnPlatformService(const ChannelVpnPlatformService&) = delete;
  ChannelVpnPlatformService& operator=(const ChannelVpnPlatformService&) = delete;

  // The service on the engine's messenger, for the service locator.
  static std::shared_ptr<VpnPlatformService> create();

  QCoro::Task<bool> prepareVpn() override;
  QCoro::Task<bool> isTunnelRunning() override;
  QCoro::Task<> connect(QString config, QString serverName) override;
  QCoro::Task<> switchServer(QString config, QString serverName) override;
  QCoro::Task<> disconnect() override;
  QCoro::Task<> setKillSwitch(bool enabled) override;
  QCoro::Task<> setSplitTunneling(QStringList apps) override;
  QCoro::Task<> setAutoConnect(bool boot, bool networkChange) override;
  QCoro::Task<bool> isIgnoringBatteryOptimizations() override;
  QCoro::Task<> requestDisableBatteryOptimization() override;
  QCoro::Task<> openVpnSettings() override;
  QCoro::Task<std::vector<InstalledApp>> getInstalledApps() override;

  EventStream<VpnStatusEvent>& statusStream() override { return statusController_; }
  EventStream<VpnTrafficStats>& statsStream() override { return statsController_; }

  // Calls `method` on the method channel and returns the host's reply. A
  // missing plug-in becomes VpnUnavailableException; every other failure
  // passes through.
  QCoro::Task<toolkit::EncodableValue> invokeVpnMethod(std::string method,
                                                       toolkit::EncodableValue arguments = {});

 private:
  QCoro::Task<bool> invokeForBool(std::string method);

  toolkit::AppMethodChannel methodChannel_;
  toolkit::AppEventChannel statusChannel_;
  toolkit::AppEventChannel statsChannel_;
  BroadcastController<VpnStatusEvent> statusController_;
  BroadcastController<VpnTrafficStats> statsController_;
  // Last, so that they end before what they deliver to.
  toolkit::EventSubscription statusSubscription_;
  toolkit::EventSubscription statsSubscription_;
};

}  // namespace morvane
