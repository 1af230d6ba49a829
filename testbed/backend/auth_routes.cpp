/*
 * Adds the endpoints for signing in, refreshing tokens, registering, resetting a password,
 * resending the verification mail and signing out. Handlers that take a body parse it into an
 * optional JSON object and pull the members out as optionals, so an unreadable body and a missing
 * member end in the same answer. Once the input holds, the shared accounts object does the work,
 * and an empty result from it becomes the error status. The routes go through api(), so signature
 * checks and scripted faults come before this code.
 */
#include "testbed/backend/backend_server.h"

namespace morvane::testbed {
namespace {

// Absent, null and any other type all come back as nullopt, so callers need a single test. An
// empty text still counts as present: {"identifier": ""} gives an engaged optional holding "".
std::optional<std::string> textMember(const nlohmann::ordered_json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// An optional name: absent, null or a text. False when it is anything else.
bool readName(const nlohmann::ordered_json& object, const char* key, std::optional<std::string>& name) {
  // On absent or null the output is left untouched, so the caller's nullopt stays and means "no
  // name given".
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  name = found->get<std::string>();
  return true;
}

// Tests the optional before reading it, so a missing member simply fails. The only demand on the
// text is an at sign: "a@b" passes, "ab" does not.
bool looksLikeEmail(const std::optional<std::string>& email) {
  return email && email->find('@') != std::string::npos;
}

void sendMessage(httplib::Response& response, int status, const std::string& message) {
  sendJson(response, status, {{"message", message}});
}

}  // namespace

void BackendServer::addAuthRoutes() {
  api(Method::Post, "/auth/login", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto identifier = body ? textMember(*body, "identifier") : std::nullopt;
    const auto password = body ? textMember(*body, "password") : std::nullopt;
    if (!identifier || !password) {
      sendError(response, 422, "VALIDATION_ERROR", "Identifier and password are required.");
      return;
    }
    // An empty result carries no reason, so the 401 reads the same whichever part was wrong.
    const auto account = accounts_.signIn(*identifier, *password);
    if (!account) {
      sendError(response, 401, "INVALID_CREDENTIALS", "Invalid email or password.");
      return;
    }
    // Checked only after the password was accepted, so a caller with wrong credentials gets the
    // 401 and does not learn that the address is unverified. It also comes before issueTokens, so
    // an unverified account gets no tokens.
    if (!account->emailVerified) {
      sendError(response, 403, "EMAIL_NOT_VERIFIED", "Please verify your email address before signing in.");
      return;
    }
    // A missing User-Agent header reads as an empty string, so it does not stop the sign-in.
    const TokenPair pair = accounts_.issueTokens(
        *account, std::nullopt, SessionOrigin{request.get_header_value("User-Agent"), request.remote_addr});
    nlohmann::ordered_json answer;
    answer["accessToken"] = pair.accessToken;
    answer["refreshToken"] = pair.refreshToken;
    answer["tokenType"] = "Bearer";
    // count() drops the unit: the number sent is in whatever unit the lifetime's duration type
    // has, so changing that type changes this answer.
    answer["expiresIn"] = accounts_.accessTokenLifetime().count();
    answer["user"] = accountJson(*account);
    sendJson(response, 200, answer);
  });

  api(Method::Post, "/auth/refresh", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto refreshToken = body ? textMember(*body, "refreshToken") : std::nullopt;
    // Without a token the accounts are not asked at all, and the case falls into the same 401 as a
    // refused token, not into a 422 as at the other endpoints.
    const auto pair = refreshToken ? accounts_.refresh(*refreshToken) : std::nullopt;
    if (!pair) {
      sendError(response, 401, "INVALID_REFRESH_TOKEN", "Invalid refresh token.");
      return;
    }
    sendJson(response, 200, {{"accessToken", pair->accessToken}, {"refreshToken", pair->refreshToken}});
  });

  api(Method::Post, "/auth/register", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    const auto email = body ? textMember(*body, "email") : std::nullopt;
    const auto password = body ? textMember(*body, "password") : std::nullopt;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    if (!looksLikeEmail(email)) {
      sendError(response, 422, "VALIDATION_ERROR", "A valid email address is required.");
      return;
    }
    // size() counts bytes: 7 are refused, 8 pass.
    if (!password || password->size() < 8) {
      sendError(response, 422, "VALIDATION_ERROR", "Password must be at least 8 characters.");
      return;
    }
    // Reading *body without a test relies on the email check above: an email can only have come
    // from a body that parsed. Keep that check first.
    if (!readName(*body, "firstName", firstName) || !readName(*body, "lastName", lastName)) {
      sendError(response, 422, "VALIDATION_ERROR", "Names must be texts.");
      return;
    }
    // The names are moved from here on and must not be read again; the answer takes them from the
    // returned account.
    const auto account = accounts_.registerAccount(*email, *password, std::move(firstName), std::move(lastName));
    if (!account) {
      sendError(response, 409, "EMAIL_TAKEN", "An account with this email already exists.");
      return;
    }
    // No tokens are issued here. The client signs in separately, and gets a 403 there while the
    // account is unverified.
    sendJson(response, 201, {{"message", "Registration successful. Please verify your email."},
                             {"user", accountJson(*account)}});
  });

  // The same answer whether or not the address has an account.
  api(Method::Post, "/auth/forgot-password", [](const httplib::Request& request, httplib::Response& response) {
    // The handler captures nothing, so it cannot look the address up; a 422 depends on the form of
    // the address alone.
    const auto body = jsonObjectBody(request);
    if (!looksLikeEmail(body ? textMember(*body, "email") : std::nullopt)) {
      sendError(response, 422, "VALIDATION_ERROR", "A valid email address is required.");
      return;
    }
    sendMessage(response, 200, "If an account exists for this email, a reset link has been sent.");
  });

  // The request has no body. A new account has no session yet, so a request
  // without a bearer token is answered as sent, like a reset request: the
  // answer tells nothing about accounts. A bearer token must be valid.
  api(Method::Post, "/auth/resend-verification", [this](const httplib::Request& request, httplib::Response& response) {
    // Any Authorization header counts, not just a bearer one: "Basic abc" has no bearer token, so
    // bearerAccount finds none and the answer is 401.
    if (request.has_header("Authorization") && !bearerAccount(request)) {
      sendError(response, 401, "UNAUTHORIZED", "Authentication required.");
      return;
    }
    sendMessage(response, 200, "Verification email sent.");
  });

  // Ends the refresh token's session; an unknown token is no error, so that
  // signing out twice, or after the session ended, still succeeds.
  api(Method::Post, "/auth/logout", [this](const httplib::Request& request, httplib::Response& response) {
    // No access token is asked for, so a client whose access token has run out can still sign out
    // with its refresh token.
    const auto body = jsonObjectBody(request);
    const auto refreshToken = body ? textMember(*body, "refreshToken") : std::nullopt;
    if (!refreshToken) {
      sendError(response, 422, "VALIDATION_ERROR", "refreshToken is required.");
      return;
    }
    accounts_.signOut(*refreshToken);
    sendMessage(response, 200, "Signed out.");
  });
}

}  // namespace morvane::testbed
