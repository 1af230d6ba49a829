#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/connection/event_stream.h"
#include "app/connection/installed_app.h"
#include "app/connection/vpn_status_event.h"
#include "app/connection/vpn_traffic_stats.h"

namespace morvane {

// The app's only way to the host's VPN plug-in: one operation per host
// method and the host's two event streams. Every operation raises
// VpnUnavailableException when the host has no VPN plug-in; the host's error
// replies reach the caller as toolkit::PlatformException, unchanged.
class VpnPlatformService {
 public:
  virtual ~VpnPlatformService() = default;

  // Whether the tunnel driver is present; false when the host answers null.
  virtual QCoro::Task<bool> prepareVpn() = 0;
  // Whether a tunnel runs; false when the host answers null.
  virtual QCoro::Task<bool> isTunnelRunning() = 0;
  // Returns once the tunnel is up ("connected" arrives before that); on a
  // failure the error comes first, then the "failed" event.
  virtual QCoro::Task<> connect(QString config, QString serverName) = 0;
  virtual QCoro::Task<> switchServer(QString config, QString serverName) = 0;
  // Returns after the host sent "disconnecting" and "idle".
  virtual QCoro::Task<> disconnect() = 0;
  virtual QCoro::Task<> setKillSwitch(bool enabled) = 0;
  // `apps`: the executable paths that bypass the tunnel.
  virtual QCoro::Task<> setSplitTunneling(QStringList apps) = 0;
  virtual QCoro::Task<> setAutoConnect(bool boot, bool networkChange) = 0;
  // False when the host answers null.
  virtual QCoro::Task<bool> isIgnoringBatteryOptimizations() = 0;
  virtual QCoro::Task<> requestDisableBatteryOptimization() = 0;
  virtual QCoro::Task<> openVpnSettings() = 0;
  // In the host's order; empty when the host answers null. Throws
  // VpnReplyFormatError when any entry is malformed.
  virtual QCoro::Task<std::vector<InstalledApp>> getInstalledApps() = 0;

  // The host's status and statistics events; events that arrive while
  // nobody listens are lost.
  virtual EventStream<VpnStatusEvent>& statusStream() = 0;
  virtual EventStream<VpnTrafficStats>& statsStream() = 0;
};

}  // namespace morvane
