#pragma once

#include <QString>
#include <exception>
#include <string>

namespace morvane {

// A failure as the user sees it: one kind and the message shown for it.
// Below the repositories it is thrown; above them it travels inside ApiResult.
// The named kinds below only fix the kind and message, so copying one into a
// plain AppFailure keeps everything.
class AppFailure : public std::exception {
 public:
  enum class Kind { Network, Auth, SessionExpired, Permission, NotFound, Validation, Server, Unknown, Storage };

  AppFailure(Kind kind, QString message);

  Kind kind() const { return kind_; }
  const QString& message() const { return message_; }
  const char* what() const noexcept override;

  bool operator==(const AppFailure& other) const {
    return kind_ == other.kind_ && message_ == other.message_;
  }

 private:
  Kind kind_;
  QString message_;
};

struct NetworkFailure : AppFailure {
  NetworkFailure();
};

struct AuthFailure : AppFailure {
  explicit AuthFailure(QString message);
};

struct SessionExpiredFailure : AppFailure {
  SessionExpiredFailure();
};

struct PermissionFailure : AppFailure {
  explicit PermissionFailure(QString message = QStringLiteral("Permission denied."));
};

struct NotFoundFailure : AppFailure {
  NotFoundFailure();
};

struct ValidationFailure : AppFailure {
  explicit ValidationFailure(QString message = QStringLiteral("An error occurred."));
};

struct ServerFailure : AppFailure {
  explicit ServerFailure(QString message = QStringLiteral("An error occurred."));
};

struct UnknownFailure : AppFailure {
  UnknownFailure();
};

// Only a failed write of the stored favourite or recent locations makes one.
struct StorageFailure : AppFailure {
  StorageFailure();
};

}  // namespace morvane
