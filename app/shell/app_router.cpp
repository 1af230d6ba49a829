/*
 * Builds the table that turns a location into a screen. The constructor puts a guard on the
 * router, then registers one builder per path. A builder takes blocs and API clients from the
 * service locator and hands them to its screen, along with the router for further navigation. Many
 * blocs pass through the route's scope first, and some of the factories given to the scope also
 * start work, such as a session check or a load.
 */
#include "app/shell/app_router.h"

#include "app/account/change_password_screen.h"
#include "app/account/devices_screen.h"
#include "app/account/edit_profile_screen.h"
#include "app/account/sessions_screen.h"
#include "app/auth/auth_api.h"
#include "app/auth/auth_bloc.h"
#include "app/auth/forgot_password_screen.h"
#include "app/auth/login_screen.h"
#include "app/auth/onboarding_screen.h"
#include "app/auth/register_screen.h"
#include "app/auth/verify_email_screen.h"
#include "app/backend/api_client.h"
#include "app/backend/token_store.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/home/home_screen.h"
#include "app/connection/split_tunnel/split_tunneling_screen.h"
#include "app/connection/tv/tv_home_screen.h"
#include "app/privacy/consent_screen.h"
#include "app/privacy/privacy_status_screen.h"
#include "app/speedtest/speed_test_screen.h"
#include "app/settings/settings_bloc.h"
#include "app/settings/settings_screen.h"
#include "app/shell/error_page.h"
#include "app/shell/feature_flags.h"
#include "app/shell/locations_route.h"
#include "app/shell/route_guard.h"
#include "app/shell/service_locator.h"
#include "app/shell/settings_screen_parts.h"
#include "app/shell/splash_screen.h"
#include "app/shell/state/spawn_detached.h"
#include "app/shell/tv_device.h"
#include "app/support/support_chat_api.h"
#include "app/support/support_chat_screen.h"

namespace morvane {

using toolkit::ui::Route;

// The parameter is empty after the move into tokens_, so the body has to work from the member.
AppRouter::AppRouter(std::shared_ptr<TokenStore> tokens)
    : tokens_(std::move(tokens)), router_(std::make_shared<toolkit::ui::Router>(buildErrorPage)) {
  // The guard captures its own shared pointer instead of `this`, so the token store lives at least
  // as long as the guard does, whatever happens to this object.
  router_->setGuard([tokens = tokens_](const QString& location) { return routeGuard(*tokens, location); });
  addRoutes();
}

// In the order of the app's route table; each screen's route comes with it.
void AppRouter::addRoutes() {
  // Builders capture this plain reference. A shared pointer to the router, stored in the router's
  // own routes, would form a cycle and the router would never be freed. In return, a builder must
  // not run once the router is gone.
  toolkit::ui::Router& router = *router_;
  router.addRoute(QStringLiteral("/"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    // The scope gets a factory here and is asked for the bloc on the next line, so the two calls
    // have to stay in this order.
    route.scope().provide<AuthBloc>([] { return serviceLocator().get<AuthBloc>(); });
    return std::make_unique<SplashScreen>(route.scope().get<AuthBloc>(), router);
  });
  router.addRoute(QStringLiteral("/onboarding"), [&router](Route&) -> std::unique_ptr<QWidget> {
    return std::make_unique<OnboardingScreen>(router);
  });
  router.addRoute(QStringLiteral("/locations"),
                  [&router](Route& route) { return buildLocationsPage(route, router); });
  router.addRoute(QStringLiteral("/login"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    route.scope().provide<AuthBloc>([] { return serviceLocator().get<AuthBloc>(); });
    // The connection bloc comes straight from the locator; only the auth bloc goes through the
    // route's scope.
    return std::make_unique<LoginScreen>(route.scope().get<AuthBloc>(), serviceLocator().get<ConnectionBloc>(),
                                         router);
  });
  router.addRoute(QStringLiteral("/register"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    route.scope().provide<AuthBloc>([] { return serviceLocator().get<AuthBloc>(); });
    return std::make_unique<RegisterScreen>(route.scope().get<AuthBloc>(), router);
  });
  router.addRoute(QStringLiteral("/forgot-password"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    route.scope().provide<AuthBloc>([] { return serviceLocator().get<AuthBloc>(); });
    return std::make_unique<ForgotPasswordScreen>(route.scope().get<AuthBloc>(), router);
  });
  router.addRoute(QStringLiteral("/verify-email"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    route.scope().provide<AuthBloc>([] { return serviceLocator().get<AuthBloc>(); });
    return std::make_unique<VerifyEmailScreen>(route.scope().get<AuthBloc>(), router);
  });
  router.addRoute(QStringLiteral("/change-password"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    // No load is started here, unlike in the /settings routes below, so the screen cannot count on
    // this route to fill the bloc.
    route.scope().provide<SettingsBloc>([] { return serviceLocator().get<SettingsBloc>(); });
    return std::make_unique<ChangePasswordScreen>(route.scope().get<SettingsBloc>(), router);
  });
  router.addRoute(QStringLiteral("/consent"), [&router](Route&) -> std::unique_ptr<QWidget> {
    return std::make_unique<ConsentScreen>(serviceLocator().get<ApiClient>(), serviceLocator().get<ConnectionBloc>(),
                                           router);
  });
  router.addRoute(QStringLiteral("/home"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    // The event is added before the bloc is returned, so a session check has already been
    // requested when either home screen receives it.
    route.scope().provide<AuthBloc>([] {
      std::shared_ptr<AuthBloc> auth = serviceLocator().get<AuthBloc>();
      auth->add(CheckSessionRequested{});
      return auth;
    });
    // The scope takes the object itself here, not a factory. Both this and the auth bloc must be
    // in place before the branch below, as the TV screen reads them from the scope too.
    route.scope().lend(serviceLocator().get<ConnectionBloc>());
    // The TV screen leaves early and gets none of the options that follow: the update check,
    // privacy page, profile editor and speed test are wired for the other home screen alone.
    if (isTvDevice()) {
      return std::make_unique<TvHomeScreen>(route.scope().get<AuthBloc>(), route.scope().get<ConnectionBloc>(), router);
    }
    // Passes the function, not a flag's value, so a flag is looked up when the screen asks for it.
    HomeScreenOptions options{isFeatureEnabled};
    // A QPointer turns null when its widget is destroyed, which lets the check notice that its
    // page has gone while it was waiting.
    options.updateCheck = [](QPointer<QWidget> context) { return runStartupUpdateCheck(std::move(context)); };
    options.buildPrivacyPage = [&router]() -> std::unique_ptr<QWidget> {
      return std::make_unique<PrivacyStatusScreen>(serviceLocator().get<ConnectionBloc>(), router, isFeatureEnabled);
    };
    // The auth bloc arrives as an argument because the callback can run after this builder has
    // returned, when the `route` reference may no longer be valid. For the same reason none of
    // these callbacks captures `route`.
    options.buildProfileEditor = [&router](const User& user,
                                           std::shared_ptr<AuthBloc> auth) -> std::unique_ptr<QWidget> {
      return std::make_unique<EditProfileScreen>(user, std::move(auth), serviceLocator().get<AuthApi>(), router);
    };
    options.buildSpeedTestPage = [&router]() -> std::unique_ptr<QWidget> {
      return std::make_unique<SpeedTestScreen>(router);
    };
    return std::make_unique<HomeScreen>(route.scope().get<AuthBloc>(), route.scope().get<ConnectionBloc>(), router,
                                        std::move(options));
  });
  router.addRoute(QStringLiteral("/settings"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    route.scope().provide<SettingsBloc>([] {
      auto bloc = serviceLocator().get<SettingsBloc>();
      // Nothing waits for the load, so the screen is built while settings may still be missing and
      // has to cope with that.
      spawnDetached(bloc->loadSettings());
      return bloc;
    });
    return std::make_unique<SettingsScreen>(route.scope().get<SettingsBloc>(), router, settingsScreenParts(router));
  });
  router.addRoute(QStringLiteral("/settings/devices"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    route.scope().provide<SettingsBloc>([] {
      auto bloc = serviceLocator().get<SettingsBloc>();
      // Starts the device load alone; opening this path directly does not run the settings load
      // that /settings starts.
      spawnDetached(bloc->loadDevices());
      return bloc;
    });
    return std::make_unique<DevicesScreen>(route.scope().get<SettingsBloc>(), router);
  });
  router.addRoute(QStringLiteral("/settings/sessions"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    route.scope().provide<SettingsBloc>([] {
      auto bloc = serviceLocator().get<SettingsBloc>();
      // As with devices, the page can appear before the sessions have arrived.
      spawnDetached(bloc->loadSessions());
      return bloc;
    });
    return std::make_unique<SessionsScreen>(route.scope().get<SettingsBloc>(), router);
  });
  router.addRoute(QStringLiteral("/settings/split-tunnel"), [&router](Route&) -> std::unique_ptr<QWidget> {
    return std::make_unique<SplitTunnelingScreen>(serviceLocator().get<VpnPlatformService>(), router);
  });
  router.addRoute(QStringLiteral("/support"), [&router](Route&) -> std::unique_ptr<QWidget> {
    return std::make_unique<SupportChatScreen>(serviceLocator().get<SupportChatApi>(), router);
  });
}

}  // namespace morvane
