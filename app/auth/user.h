#pragma once

#include <QDateTime>
#include <QString>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/shell/state/value_equality.h"

namespace morvane {

// The signed-in account, as GET /users/me and the sign-in answer give it.
// Two users are equal when id, e-mail, role, status and verification agree.
struct User {
  QString id;
  QString email;
  std::optional<QString> username;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  QString role = QStringLiteral("user");
  bool emailVerified = false;
  QString status = QStringLiteral("active");
  QDateTime createdAt;

  // Throws ModelFormatError when a required member is missing, a member has
  // the wrong type, or a time stamp is no date-time. `lastLoginAt` is checked
  // and dropped.
  static User fromJson(const nlohmann::ordered_json& json);
  // The nine members in order; absent values as null.
  nlohmann::ordered_json toJson() const;

  bool operator==(const User& other) const {
    return id == other.id && email == other.email && role == other.role && status == other.status &&
           emailVerified == other.emailVerified;
  }
  std::size_t hash() const { return hashFields(id, email, role, status, emailVerified); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::User> : morvane::ValueHash {};
