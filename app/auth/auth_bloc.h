#pragma once

#include <memory>

#include "app/auth/auth_event.h"
#include "app/auth/auth_repository.h"
#include "app/auth/auth_state.h"
#include "app/shell/state/event_state_holder.h"

namespace morvane {

// The sign-in state of one route. Every event first gives AuthLoading, then
// its result state. Closing the holder drops later states but lets started
// work finish, so a sign-out begun on a closing route still clears the session.
class AuthBloc : public EventStateHolder<AuthEvent, AuthState> {
 public:
  explicit AuthBloc(std::shared_ptr<AuthRepository> repository);

 private:
  QCoro::Task<> checkSession();
  QCoro::Task<> login(const LoginRequested& event);
  QCoro::Task<> registerAccount(const RegisterRequested& event);
  QCoro::Task<> logout();
  QCoro::Task<> forgotPassword(const ForgotPasswordRequested& event);
  QCoro::Task<> resendVerification();

  // The result state of a call that gives nothing on success.
  void emitOutcome(const ApiResult<>& result, AuthState onSuccess);

  std::shared_ptr<AuthRepository> repository_;
};

}  // namespace morvane
