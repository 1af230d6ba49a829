#include "app/shell/register_services.h"

#include "app/connection/channel_vpn_platform_service.h"
#include "app/shell/service_locator.h"

namespace morvane {

QCoro::Task<> registerServices() {
  ServiceLocator& locator = serviceLocator();
  locator.registerLazySingleton<VpnPlatformService>([] { return ChannelVpnPlatformService::create(); });
  co_return;
}

}  // namespace morvane
