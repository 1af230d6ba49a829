#pragma once

#include <QCoroTask>
#include <memory>

#include "app/auth/auth_bloc.h"
#include "app/shell/page_navigation.h"

namespace morvane {

// Where the splash sends a starting app, for each state of its AuthBloc:
// signed out to "/login", or "/onboarding" until it was seen; signed in
// through the optional biometric unlock (a failed one signs out) to
// "/consent" when consent is missing or outdated, else to "/home" with the
// running connection restored and a pending consent reported. Nothing moves once the splash is gone.
class SplashRouting {
 public:
  SplashRouting(std::shared_ptr<AuthBloc> authBloc, PageNavigation navigation);

  // Runs to its end on its own copy, whatever happens to the splash meanwhile.
  QCoro::Task<> react(AuthState state) const;

 private:
  static QCoro::Task<> run(SplashRouting routing, AuthState state);
  QCoro::Task<> signedIn() const;
  QCoro::Task<> signedOut() const;

  std::shared_ptr<AuthBloc> authBloc_;
  PageNavigation navigation_;
};

}  // namespace morvane
