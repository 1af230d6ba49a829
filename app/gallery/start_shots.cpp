/*
 * Builds the pictures of the splash screen, the onboarding pages and the error page. A shot is a
 * name, a size and a builder function, and registering one only stores it. When a builder runs it
 * sets the language from the shot's context first, then makes the widget.
 */
#include "app/gallery/start_shots.h"

#include "app/auth/auth_bloc.h"
#include "app/auth/onboarding_screen.h"
#include "app/gallery/app_looks.h"
#include "app/shell/error_page.h"
#include "app/shell/splash_screen.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

// Pages count from 0 but names from 1: page 0 becomes "onboarding-1" and page 2 "onboarding-3".
// The builder runs after this call has returned, so it keeps its own copy of the page number.
toolkit::ui::Shot onboardingShot(int page) {
  return {QStringLiteral("onboarding-%1").arg(page + 1), kPhoneShot,
          [page](const toolkit::ui::ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            auto* screen = new OnboardingScreen(shotRouter());
            screen->pager().jumpToPage(page);
            return screen;
          }};
}

}  // namespace

void registerStartShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot({QStringLiteral("splash"), kPhoneShot, [](const toolkit::ui::ShotContext& context) -> QWidget* {
                      useShotLanguage(context);
                      // Never asked to check a session: it has no repository.
                      return new SplashScreen(std::make_shared<AuthBloc>(nullptr), shotRouter());
                    }});
  for (int page = 0; page < 3; ++page) registry.addShot(onboardingShot(page));
  registry.addShot({QStringLiteral("error-page"), kPhoneShot, [](const toolkit::ui::ShotContext& context) -> QWidget* {
                      useShotLanguage(context);
                      toolkit::ui::Route route(QStringLiteral("/nowhere"),
                                               [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); });
                      const toolkit::ui::RouteError error{toolkit::ui::RouteError::Kind::NotFound,
                                                          {QStringLiteral("/nowhere")}};
                      // A builder returns a plain pointer, so the page has to be released here;
                      // left in its unique_ptr, it would be destroyed on return.
                      return buildErrorPage(route, error).release();
                    }});
}

}  // namespace morvane
