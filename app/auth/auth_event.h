/*
 * Value types for what can be asked of the sign-in state holder, gathered in the variant
 * AuthEvent. Equality is defaulted and hash() covers the same fields. A field added to a struct
 * joins the comparison by itself but has to be added to hash() by hand, or events that differ only
 * there hash alike.
 */
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <variant>

#include "app/shell/state/value_equality.h"

namespace morvane {

struct CheckSessionRequested {
  bool operator==(const CheckSessionRequested&) const = default;
  std::size_t hash() const { return hashFields(); }
};

struct LoginRequested {
  QString identifier;  // the e-mail address the user typed
  QString password;

  bool operator==(const LoginRequested&) const = default;
  std::size_t hash() const { return hashFields(identifier, password); }
};

struct RegisterRequested {
  QString email;
  QString password;
  // Unset and empty are different values here: std::nullopt does not equal an empty QString.
  std::optional<QString> firstName;
  std::optional<QString> lastName;

  bool operator==(const RegisterRequested&) const = default;
  std::size_t hash() const { return hashFields(email, password, firstName, lastName); }
};

struct LogoutRequested {
  bool operator==(const LogoutRequested&) const = default;
  std::size_t hash() const { return hashFields(); }
};

struct ForgotPasswordRequested {
  QString email;

  bool operator==(const ForgotPasswordRequested&) const = default;
  std::size_t hash() const { return hashFields(email); }
};

struct ResendVerificationRequested {
  bool operator==(const ResendVerificationRequested&) const = default;
  std::size_t hash() const { return hashFields(); }
};

using AuthEvent = std::variant<CheckSessionRequested, LoginRequested, RegisterRequested, LogoutRequested,
                               ForgotPasswordRequested, ResendVerificationRequested>;

}  // namespace morvane
