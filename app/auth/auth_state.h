/*
 * Value types for what the sign-in state holder can report, gathered in the variant AuthState.
 * Equality is defaulted and hash() covers the same fields, so what a struct carries decides
 * whether two states in a row count as the same one, which listeners then hear only once.
 */
#pragma once

#include <QString>
#include <cstddef>
#include <variant>

#include "app/auth/user.h"
#include "app/shell/state/value_equality.h"

namespace morvane {

// The first alternative of AuthState, so a default-constructed AuthState holds it.
struct AuthInitial {
  bool operator==(const AuthInitial&) const = default;
  std::size_t hash() const { return hashFields(); }
};

struct AuthLoading {
  bool operator==(const AuthLoading&) const = default;
  std::size_t hash() const { return hashFields(); }
};

struct Unauthenticated {
  bool operator==(const Unauthenticated&) const = default;
  std::size_t hash() const { return hashFields(); }
};

// Takes the user into the comparison, so a sign-in as a different user is a different state.
struct Authenticated {
  User user;

  bool operator==(const Authenticated&) const = default;
  std::size_t hash() const { return hashFields(user); }
};

// Two failures with the same message are equal states, whatever caused them.
struct AuthError {
  QString message;  // the user message of the failure

  bool operator==(const AuthError&) const = default;
  std::size_t hash() const { return hashFields(message); }
};

struct RegistrationSucceeded {
  bool operator==(const RegistrationSucceeded&) const = default;
  std::size_t hash() const { return hashFields(); }
};

struct PasswordResetEmailSent {
  bool operator==(const PasswordResetEmailSent&) const = default;
  std::size_t hash() const { return hashFields(); }
};

struct VerificationEmailSent {
  bool operator==(const VerificationEmailSent&) const = default;
  std::size_t hash() const { return hashFields(); }
};

using AuthState = std::variant<AuthInitial, AuthLoading, Unauthenticated, Authenticated, AuthError,
                               RegistrationSucceeded, PasswordResetEmailSent, VerificationEmailSent>;

}  // namespace morvane
