#pragma once

#include <QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "app/connection/connection_bloc.h"
#include "toolkit/plugins/connectivity.h"

namespace morvane {

// The home screen's own connects: once a while after the screen opens (the
// screen's timer waits the opening delay), and after a change of network.
// Every step checks at each await that the screen is still open (its object
// still exists), and acts only while the connection is disconnected at that
// moment.
class HomeAutoConnect {
 public:
  static constexpr std::chrono::milliseconds kOpeningDelay{1500};
  static constexpr std::chrono::milliseconds kNetworkChangeWait{2000};

  // Waits that long on the event loop (the wait after a change of network);
  // tests decide when a wait ends.
  using Sleep = std::function<QCoro::Task<>(std::chrono::milliseconds)>;
  static QCoro::Task<> sleepOnTimer(std::chrono::milliseconds delay);

  HomeAutoConnect(QObject* screen, std::shared_ptr<ConnectionBloc> connection, FeatureFlagReader isFeatureEnabled,
                  Sleep sleep = sleepOnTimer);
  ~HomeAutoConnect();
  HomeAutoConnect(const HomeAutoConnect&) = delete;
  HomeAutoConnect& operator=(const HomeAutoConnect&) = delete;

  // The opening's step, once its delay is over: with the preference
  // auto_connect on, a connect from VpnDisconnected. Every failure is
  // swallowed.
  QCoro::Task<> connectAfterOpening() const;

  using ConnectivityOpener = std::function<std::unique_ptr<toolkit::Connectivity>()>;

  // Unless neither smart auto-connect nor auto-connect on network change is
  // on, opens the platform's connectivity watcher and listens to it while
  // this object lives.
  void watchConnectivity(const ConnectivityOpener& open);
  // The watcher listened to; null when there is no listener.
  toolkit::Connectivity* connectivity() const { return connectivity_.get(); }

  // One change of network: with a Wi-Fi or Ethernet connection and
  // auto_connect_on_wifi, mobile data and auto_connect_on_mobile, or either
  // and auto_connect, a connect once the state has stayed VpnDisconnected
  // through the wait. What it throws ends this change's handling only.
  QCoro::Task<> onConnectivityChanged(toolkit::ConnectivityKinds kinds) const;

 private:
  QPointer<QObject> screen_;
  std::shared_ptr<ConnectionBloc> connection_;
  FeatureFlagReader isFeatureEnabled_;
  Sleep sleep_;
  std::unique_ptr<toolkit::Connectivity> connectivity_;
  QMetaObject::Connection subscription_;
};

}  // namespace morvane
