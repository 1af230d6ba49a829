/*
 * Wires the app's long-lived objects into the service locator. Apart from AppRouter, the entries
 * are recipes that run when looked up and fetch their own dependencies from the locator: asking
 * for ConnectionBloc makes ApiClient, and TokenStore beneath it, on the way. What touches the
 * world outside comes in through ServiceSources, so the same wiring can run on other sources.
 */
#include "app/shell/register_services.h"

#include "app/account/account_api.h"
#include "app/account/account_repository.h"
#include "app/auth/auth_api.h"
#include "app/auth/auth_bloc.h"
#include "app/auth/auth_repository.h"
#include "app/backend/api_client.h"
#include "app/backend/token_store.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/connection/connection_bloc.h"
#include "app/servers/locations_api.h"
#include "app/servers/server_list_bloc.h"
#include "app/servers/server_repository_impl.h"
#include "app/settings/settings_bloc.h"
#include "app/shell/app_router.h"
#include "app/shell/feature_flags.h"
#include "app/shell/service_locator.h"
#include "app/shell/tv_device.h"
#include "app/support/support_chat_api.h"
#include "app/theme/locale_bloc.h"
#include "app/theme/theme_bloc.h"
#include "toolkit/engine/app_binding.h"

namespace morvane {
namespace {

// This computer as the device registration sees it; without a host (as in
// tests of the app alone) there is no device id to ask for.
ThisDeviceSources thisComputer() {
  ThisDeviceSources sources;
  try {
    sources.messenger = &toolkit::AppBinding::ensureInitialized().messenger();
  } catch (const std::logic_error&) {
    sources.messenger = nullptr;
  }
  // Hands over the function itself, not its result.
  sources.isTvDevice = isTvDevice;
  return sources;
}

}  // namespace

// Nothing is opened or connected here: the fields are functions, to be called at a later look-up.
ServiceSources ServiceSources::ofTheProgram() {
  return {
      .tokenStore = [] { return std::make_shared<TokenStore>(); },
      // The client refers to the store: it keeps the store alive as long as it lives.
      .apiClient =
          [](std::shared_ptr<TokenStore> tokens) {
            // std::make_shared accepts no deleter, hence the plain new.
            return std::shared_ptr<ApiClient>(new ApiClient(*tokens), [tokens](ApiClient* client) { delete client; });
          },
      .vpnPlatform = [] { return ChannelVpnPlatformService::create(); },
      .thisDevice = thisComputer,
  };
}

void registerServicesFrom(ServiceSources sources) {
  ServiceLocator& locator = serviceLocator();
  locator.registerLazySingleton<TokenStore>(std::move(sources.tokenStore));
  // The recipes may keep a reference to the locator because they are stored in that same locator.
  locator.registerLazySingleton<ApiClient>(
      [&locator, make = std::move(sources.apiClient)] { return make(locator.get<TokenStore>()); });
  locator.registerLazySingleton<ThemeBloc>([] { return std::make_shared<ThemeBloc>(); });
  locator.registerLazySingleton<LocaleBloc>([] { return std::make_shared<LocaleBloc>(); });
  locator.registerLazySingleton<AuthApi>([&locator] { return std::make_shared<AuthApi>(locator.get<ApiClient>()); });
  locator.registerLazySingleton<AuthRepository>(
      [&locator] { return std::make_shared<AuthRepository>(locator.get<AuthApi>(), locator.get<TokenStore>()); });
  // A factory: each look-up makes a new AuthBloc, but all of them share the one AuthRepository.
  locator.registerFactory<AuthBloc>([&locator] { return std::make_shared<AuthBloc>(locator.get<AuthRepository>()); });
  locator.registerLazySingleton<LocationsApi>(
      [&locator] { return std::make_shared<LocationsApi>(locator.get<ApiClient>()); });
  locator.registerLazySingleton<ServerRepository>(
      [&locator] { return std::make_shared<ServerRepositoryImpl>(locator.get<LocationsApi>()); });
  locator.registerLazySingleton<VpnPlatformService>(std::move(sources.vpnPlatform));
  // isFeatureEnabled is passed as a function, so the bloc can ask for a flag when it needs one and
  // is not tied to the values at registration.
  locator.registerLazySingleton<ConnectionBloc>([&locator] {
    return std::make_shared<ConnectionBloc>(locator.get<ApiClient>(), locator.get<VpnPlatformService>(),
                                            isFeatureEnabled);
  });
  locator.registerFactory<ServerListBloc>(
      [&locator] { return std::make_shared<ServerListBloc>(locator.get<ServerRepository>()); });
  // device() runs only when AccountApi is first made, so the host's messenger is not asked for
  // during registration.
  locator.registerLazySingleton<AccountApi>([&locator, device = std::move(sources.thisDevice)] {
    return std::make_shared<AccountApi>(locator.get<ApiClient>(), device());
  });
  locator.registerLazySingleton<AccountRepository>(
      [&locator] { return std::make_shared<AccountRepository>(locator.get<AccountApi>()); });
  // Each SettingsBloc is new but works on the shared ThemeBloc.
  locator.registerFactory<SettingsBloc>([&locator] {
    return std::make_shared<SettingsBloc>(locator.get<AccountRepository>(), locator.get<AuthRepository>(),
                                          locator.get<ThemeBloc>());
  });
  locator.registerLazySingleton<SupportChatApi>(
      [&locator] { return std::make_shared<SupportChatApi>(locator.get<ApiClient>()); });
  // Made at once, which also makes the TokenStore, so that recipe has to be registered before this
  // line.
  locator.registerInstance<AppRouter>(std::make_shared<AppRouter>(locator.get<TokenStore>()));
}

QCoro::Task<> registerServices() {
  registerServicesFrom(ServiceSources::ofTheProgram());
  // Nothing is awaited, so all the registrations are done by the time the task completes.
  co_return;
}

}  // namespace morvane
