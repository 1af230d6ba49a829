/*
 * Turns authentication events into repository calls and publishes their outcomes as AuthState
 * values. Each handler emits AuthLoading, awaits the repository and then emits one closing state,
 * so listeners see a pair of states for each event. Failures reported in an ApiResult become
 * AuthError with the failure's message. The bloc keeps no user or token of its own beyond the
 * state it emits.
 */
#include "app/auth/auth_bloc.h"

#include <utility>

namespace morvane {
namespace {

// A copy of a named value: moving a fresh variant here trips g++ 12's
// maybe-uninitialized analysis under the sanitizers.
const AuthState& initialState() {
  static const AuthState initial = AuthInitial{};
  return initial;
}

}  // namespace

AuthBloc::AuthBloc(std::shared_ptr<AuthRepository> repository)
    : EventStateHolder(initialState()), repository_(std::move(repository)) {
  on<CheckSessionRequested>([this](const CheckSessionRequested&) { return checkSession(); });
  on<LoginRequested>([this](const LoginRequested& event) { return login(event); });
  on<RegisterRequested>([this](const RegisterRequested& event) { return registerAccount(event); });
  on<LogoutRequested>([this](const LogoutRequested&) { return logout(); });
  on<ForgotPasswordRequested>([this](const ForgotPasswordRequested& event) { return forgotPassword(event); });
  on<ResendVerificationRequested>([this](const ResendVerificationRequested&) { return resendVerification(); });
}

// Finding no session is not an error here: it gives Unauthenticated without a message.
QCoro::Task<> AuthBloc::checkSession() {
  emitState(AuthLoading{});
  const std::optional<User> user = co_await repository_->restoreSession();
  if (user) {
    emitState(Authenticated{*user});
  } else {
    emitState(Unauthenticated{});
  }
}

QCoro::Task<> AuthBloc::login(const LoginRequested& event) {
  emitState(AuthLoading{});
  // `event` is a reference, so its members are read only for the arguments of this call, before
  // the coroutine can suspend; after the co_await it may no longer exist. The other handlers that
  // take an event do the same.
  const ApiResult<LoginResult> result = co_await repository_->login(event.identifier, event.password);
  // Both lambdas name AuthState as their return type because AuthError and Authenticated are
  // different types and fold needs a common one.
  emitState(result.fold([](const AppFailure& failure) -> AuthState { return AuthError{failure.message()}; },
                        [](const LoginResult& login) -> AuthState { return Authenticated{login.user}; }));
}

QCoro::Task<> AuthBloc::registerAccount(const RegisterRequested& event) {
  emitState(AuthLoading{});
  const ApiResult<> result =
      co_await repository_->registerAccount(event.email, event.password, event.firstName, event.lastName);
  emitOutcome(result, RegistrationSucceeded{});
}

QCoro::Task<> AuthBloc::logout() {
  emitState(AuthLoading{});
  // No result is looked at: once the repository is done, the user counts as signed out.
  co_await repository_->logout();
  emitState(Unauthenticated{});
}

QCoro::Task<> AuthBloc::forgotPassword(const ForgotPasswordRequested& event) {
  emitState(AuthLoading{});
  const ApiResult<> result = co_await repository_->forgotPassword(event.email);
  emitOutcome(result, PasswordResetEmailSent{});
}

QCoro::Task<> AuthBloc::resendVerification() {
  emitState(AuthLoading{});
  const ApiResult<> result = co_await repository_->resendVerification();
  emitOutcome(result, VerificationEmailSent{});
}

// Shared ending for calls whose success carries no data; the caller supplies the state to emit
// then, and it is discarded on failure.
void AuthBloc::emitOutcome(const ApiResult<>& result, AuthState onSuccess) {
  emitState(result.fold([](const AppFailure& failure) -> AuthState { return AuthError{failure.message()}; },
                        [&]() -> AuthState { return std::move(onSuccess); }));
}

}  // namespace morvane
