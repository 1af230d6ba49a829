/*
 * Gives each named failure its kind and its text. Some texts are fixed here, while the others come
 * from the caller or from a default argument in the header.
 */
#include "app/backend/app_failure.h"

#include <utility>

namespace morvane {

AppFailure::AppFailure(Kind kind, QString message) : kind_(kind), message_(std::move(message)) {}

// Returns the kind's name for logs and test output, not the user's text. String literals need no
// allocation and outlive the object, which suits a noexcept function returning a bare pointer.
const char* AppFailure::what() const noexcept {
  switch (kind_) {
    case Kind::Network: return "NetworkFailure";
    case Kind::Auth: return "AuthFailure";
    case Kind::SessionExpired: return "SessionExpiredFailure";
    case Kind::Permission: return "PermissionFailure";
    case Kind::NotFound: return "NotFoundFailure";
    case Kind::Validation: return "ValidationFailure";
    case Kind::Server: return "ServerFailure";
    case Kind::Unknown: return "UnknownFailure";
    case Kind::Storage: return "StorageFailure";
  }
  // Reached only if the kind holds a value outside the enumerators.
  return "AppFailure";
}

NetworkFailure::NetworkFailure()
    : AppFailure(Kind::Network, QStringLiteral("Network error. Check your connection.")) {}

// There is no default text: mapResponse uses this kind only when the server sent a message.
AuthFailure::AuthFailure(QString message) : AppFailure(Kind::Auth, std::move(message)) {}

SessionExpiredFailure::SessionExpiredFailure()
    : AppFailure(Kind::SessionExpired, QStringLiteral("Session expired. Please sign in again.")) {}

PermissionFailure::PermissionFailure(QString message) : AppFailure(Kind::Permission, std::move(message)) {}

NotFoundFailure::NotFoundFailure() : AppFailure(Kind::NotFound, QStringLiteral("Resource not found.")) {}

ValidationFailure::ValidationFailure(QString message) : AppFailure(Kind::Validation, std::move(message)) {}

ServerFailure::ServerFailure(QString message) : AppFailure(Kind::Server, std::move(message)) {}

UnknownFailure::UnknownFailure() : AppFailure(Kind::Unknown, QStringLiteral("An unexpected error occurred.")) {}

StorageFailure::StorageFailure() : AppFailure(Kind::Storage, QStringLiteral("Local storage error.")) {}

}  // namespace morvane
