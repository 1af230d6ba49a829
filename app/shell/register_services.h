#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>

#include "app/account/device_registration.h"

namespace morvane {

class ApiClient;
class TokenStore;
class VpnPlatformService;

// Where the app's objects meet what lies outside it: the secure store, the
// backend client, the host's channels and this computer. Each is called at
// most once, at the first look-up. Tests of the whole app hand in their own.
struct ServiceSources {
  std::function<std::shared_ptr<TokenStore>()> tokenStore;
  std::function<std::shared_ptr<ApiClient>(std::shared_ptr<TokenStore>)> apiClient;
  std::function<std::shared_ptr<VpnPlatformService>()> vpnPlatform;
  std::function<ThisDeviceSources()> thisDevice;

  // The running program's: the platform's keychain, the configured backend,
  // the host's plug-in.
  static ServiceSources ofTheProgram();
};

// Fills serviceLocator with the app's long-lived objects, in a fixed order.
void registerServicesFrom(ServiceSources sources);
QCoro::Task<> registerServices();

}  // namespace morvane
