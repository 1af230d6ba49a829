#include "app/shell/app_router.h"

#include "app/auth/auth_bloc.h"
#include "app/auth/onboarding_screen.h"
#include "app/backend/token_store.h"
#include "app/connection/split_tunnel/split_tunneling_screen.h"
#include "app/shell/error_page.h"
#include "app/shell/route_guard.h"
#include "app/shell/service_locator.h"
#include "app/shell/splash_screen.h"

namespace morvane {

using toolkit::ui::Route;

AppRouter::AppRouter(std::shared_ptr<TokenStore> tokens)
    : tokens_(std::move(tokens)), router_(std::make_shared<toolkit::ui::Router>(buildErrorPage)) {
  router_->setGuard([tokens = tokens_](const QString& location) { return routeGuard(*tokens, location); });
  addRoutes();
}

// In the order of the app's route table; each screen's route comes with it.
void AppRouter::addRoutes() {
  toolkit::ui::Router& router = *router_;
  router.addRoute(QStringLiteral("/"), [&router](Route& route) -> std::unique_ptr<QWidget> {
    route.scope().provide<AuthBloc>([] { return serviceLocator().get<AuthBloc>(); });
    return std::make_unique<SplashScreen>(route.scope().get<AuthBloc>(), router);
  });
  router.addRoute(QStringLiteral("/onboarding"), [&router](Route&) -> std::unique_ptr<QWidget> {
    return std::make_unique<OnboardingScreen>(router);
  });
  router.addRoute(QStringLiteral("/settings/split-tunnel"), [](Route&) -> std::unique_ptr<QWidget> {
    return std::make_unique<SplitTunnelingScreen>(serviceLocator().get<VpnPlatformService>());
  });
}

}  // namespace morvane
