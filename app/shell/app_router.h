#pragma once

#include <memory>

#include "toolkit/ui/navigation/router.h"

namespace morvane {

class TokenStore;

// The app's routes on the toolkit's router, with routeGuard in front of every
// navigation and the error page for a path it does not know or a redirect
// loop. Made once while the services are registered; the root view shows
// its router, which starts at "/".
class AppRouter {
 public:
  explicit AppRouter(std::shared_ptr<TokenStore> tokens);

  const std::shared_ptr<toolkit::ui::Router>& router() const { return router_; }

 private:
  void addRoutes();

  std::shared_ptr<TokenStore> tokens_;
  std::shared_ptr<toolkit::ui::Router> router_;
};

}  // namespace morvane
