#include "app/shell/register_services.h"

#include "app/backend/api_client.h"
#include "app/backend/token_store.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/shell/service_locator.h"

namespace morvane {
namespace {

std::shared_ptr<ApiClient> makeApiClient(ServiceLocator& locator) {
  // The client refers to the store: it keeps the store alive as long as it lives.
  auto tokens = locator.get<TokenStore>();
  return std::shared_ptr<ApiClient>(new ApiClient(*tokens), [tokens](ApiClient* client) { delete client; });
}

}  // namespace

QCoro::Task<> registerServices() {
  ServiceLocator& locator = serviceLocator();
  locator.registerLazySingleton<TokenStore>([] { return std::make_shared<TokenStore>(); });
  locator.registerLazySingleton<ApiClient>([&locator] { return makeApiClient(locator); });
  locator.registerLazySingleton<VpnPlatformService>([] { return ChannelVpnPlatformService::create(); });
  co_return;
}

}  // namespace morvane
