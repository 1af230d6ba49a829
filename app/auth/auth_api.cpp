/*
 * Translates account calls into HTTP requests through the shared ApiClient and turns the JSON
 * answers into model values. Calls that map errors keep both the request and the reading of its
 * answer inside one try block, so a malformed answer takes the same way out as a failed request.
 * Sign-out instead reduces its outcome to a bool, and the two refresh calls go straight to the
 * client. The class stores no tokens: those from a sign-in are returned to the caller.
 */
#include "app/auth/auth_api.h"

#include <exception>
#include <string>
#include <utility>

#include "app/auth/json_fields.h"
#include "app/backend/api_error_mapping.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Throws on the first bad member, so no partly filled result gets out.
LoginResult readLoginAnswer(const Json& answer) {
  requireObject(answer, "the sign-in answer");
  LoginResult result;
  result.tokens.accessToken = requiredText(answer, "accessToken");
  result.tokens.refreshToken = requiredText(answer, "refreshToken");
  // Checked for their types only.
  optionalText(answer, "tokenType");
  // Absent is accepted and so is 900, but "900" as text or 900.5 makes the whole sign-in fail.
  optionalInteger(answer, "expiresIn");
  const auto user = answer.find("user");
  if (user == answer.end()) throw ModelFormatError("the sign-in answer has no user");
  result.user = User::fromJson(requireObject(*user, "user"));
  return result;
}

}  // namespace

AuthApi::AuthApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<LoginResult> AuthApi::login(QString identifier, QString password) {
  try {
    Json body;
    // ordered_json writes members in the order they are added, and the tests compare the body as
    // text, so swapping these lines would break them.
    body["identifier"] = identifier.toStdString();
    body["password"] = password.toStdString();
    const HttpResponse response = co_await client_->post(QStringLiteral("/auth/login"), std::move(body));
    co_return readLoginAnswer(response.body);
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

QCoro::Task<void> AuthApi::registerAccount(QString email, QString password, std::optional<QString> firstName,
                                           std::optional<QString> lastName) {
  try {
    Json body;
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    // A name that was not given leaves its key out altogether instead of sending null.
    if (firstName) body["firstName"] = firstName->toStdString();
    if (lastName) body["lastName"] = lastName->toStdString();
    co_await client_->post(QStringLiteral("/auth/register"), std::move(body));
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

QCoro::Task<void> AuthApi::forgotPassword(QString email) {
  try {
    Json body;
    body["email"] = email.toStdString();
    co_await client_->post(QStringLiteral("/auth/forgot-password"), std::move(body));
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

QCoro::Task<void> AuthApi::resendVerification() {
  try {
    co_await client_->post(QStringLiteral("/auth/resend-verification"));
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

QCoro::Task<bool> AuthApi::logout(QString refreshToken) {
  // Signing out goes on locally whatever the backend says.
  try {
    Json body;
    body["refreshToken"] = refreshToken.toStdString();
    co_await client_->post(QStringLiteral("/auth/logout"), std::move(body), {}, TokenRefresh::never);
    co_return true;
  } catch (const HttpError& error) {
    // Only an answered 401 gives false. A 500, or an HttpError that carries no response, gives
    // true like a success, so true does not prove that the backend ended the session.
    co_return !(error.response() && error.response()->status == 401);
  } catch (...) {
    co_return true;
  }
}

// Not a coroutine: the client's own task is handed to the caller, as in refreshSession.
QCoro::Task<void> AuthApi::settlePendingRefresh() { return client_->settlePendingRefresh(); }

QCoro::Task<std::optional<QString>> AuthApi::refreshSession() { return client_->refreshOnce(); }

QCoro::Task<User> AuthApi::fetchCurrentUser() {
  try {
    const HttpResponse response = co_await client_->get(QStringLiteral("/users/me"));
    co_return User::fromJson(response.body);
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

QCoro::Task<User> AuthApi::updateProfile(QString firstName, QString lastName, QString username) {
  try {
    Json body;
    body["firstName"] = firstName.toStdString();
    body["lastName"] = lastName.toStdString();
    // An empty user name is left out, so this call cannot clear one; the first and last names are
    // sent even when empty.
    if (!username.isEmpty()) body["username"] = username.toStdString();
    const HttpResponse response = co_await client_->patch(QStringLiteral("/users/me"), std::move(body));
    co_return User::fromJson(requireObject(response.body, "the profile answer"));
  } catch (...) {
    throw mapApiError(std::current_exception());
  }
}

}  // namespace morvane
