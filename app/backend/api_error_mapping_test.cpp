/*
 * Pins down which failure and which text come out of a thrown error. A table of status codes and
 * JSON bodies runs through mapApiError, so the reading of the body and the choice by status are
 * checked together. Separate tests cover errors without a response, exceptions of other types, a
 * null pointer, and the order in which apiErrorMessage looks for its text.
 */
#include "app/backend/api_error_mapping.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/backend/http_error.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using Kind = AppFailure::Kind;

// Wraps the answer in an exception pointer, so each row passes through the rethrow and the catch
// as well as the status switch.
AppFailure mapStatus(int status, Json body) {
  return mapApiError(std::make_exception_ptr(HttpError(HttpResponse{status, std::move(body)})));
}

struct StatusCase {
  int status;
  const char* body;  // JSON text; "null" for an empty body
  Kind kind;
  const char* message;
};

class StatusMapping : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusMapping, GivesKindAndMessage) {
  const StatusCase& c = GetParam();
  // The text "null" parses to a JSON null, which is not an object and therefore gives no message.
  const AppFailure failure = mapStatus(c.status, Json::parse(c.body));
  EXPECT_EQ(failure.kind(), c.kind) << c.status << " " << c.body;
  EXPECT_EQ(failure.message().toStdString(), c.message) << c.status << " " << c.body;
}

// Where the server's text matters, a status has rows with and without one. The 404 and 429 rows
// carry a message that must be dropped, and so does the 400 row, which has no case of its own. An
// empty list under 422 counts as no message. In the filled list the second item is trimmed but
// keeps its small letter, because only the first letter of the joined text is raised.
INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusMapping,
    testing::Values(
        StatusCase{401, R"({"error":{"message":"Invalid credentials"}})", Kind::Auth, "Invalid credentials"},
        StatusCase{401, R"({"error":"Token revoked"})", Kind::Auth, "Token revoked"},
        StatusCase{401, R"({"message":"Bad token"})", Kind::Auth, "Bad token"},
        StatusCase{401, "null", Kind::SessionExpired, "Session expired. Please sign in again."},
        StatusCase{401, R"("plain text body")", Kind::SessionExpired, "Session expired. Please sign in again."},
        StatusCase{401, R"({"error":""})", Kind::SessionExpired, "Session expired. Please sign in again."},
        StatusCase{403, R"({"error":{"message":"Account suspended"}})", Kind::Permission, "Account suspended"},
        StatusCase{403, "{}", Kind::Permission, "Permission denied."},
        StatusCase{404, R"({"message":"No such user"})", Kind::NotFound, "Resource not found."},
        StatusCase{404, "null", Kind::NotFound, "Resource not found."},
        StatusCase{409, R"({"message":"Email taken"})", Kind::Server, "Email taken"},
        StatusCase{409, "{}", Kind::Server, "Already exists. Please check your input."},
        StatusCase{422, R"({"message":["email must be an email","  password too short  "]})", Kind::Validation,
                   "Email must be an email. password too short"},
        StatusCase{422, R"({"message":[]})", Kind::Validation, "An error occurred."},
        StatusCase{422, "{}", Kind::Validation, "An error occurred."},
        StatusCase{429, R"({"message":"Slow down"})", Kind::Server,
                   "Too many requests. Please wait a moment and try again."},
        StatusCase{500, R"({"error":{"message":"Database down"}})", Kind::Server, "Database down"},
        StatusCase{503, "null", Kind::Server, "An error occurred."},
        StatusCase{400, R"({"message":"Bad input"})", Kind::Unknown, "An unexpected error occurred."},
        StatusCase{302, "null", Kind::Unknown, "An unexpected error occurred."}));

// These errors are built from a kind alone. The kinds outside the three network ones go on to
// mapResponse, which has no status to judge by and gives UnknownFailure.
TEST(MapApiError, TransportKindsGiveTheirFailures) {
  const struct {
    HttpError::Kind kind;
    Kind expected;
  } cases[] = {
      {HttpError::Kind::ConnectionTimeout, Kind::Network},
      {HttpError::Kind::ReceiveTimeout, Kind::Network},
      {HttpError::Kind::ConnectionError, Kind::Network},
      {HttpError::Kind::SendTimeout, Kind::Unknown},
      {HttpError::Kind::BadCertificate, Kind::Unknown},
      {HttpError::Kind::Cancelled, Kind::Unknown},
      {HttpError::Kind::Unknown, Kind::Unknown},
  };
  for (const auto& c : cases) {
    const AppFailure failure = mapApiError(std::make_exception_ptr(HttpError(c.kind)));
    EXPECT_EQ(failure.kind(), c.expected) << HttpError(c.kind).what();
  }
  EXPECT_EQ(mapApiError(std::make_exception_ptr(HttpError(HttpError::Kind::ConnectionTimeout))).message(),
            "Network error. Check your connection.");
  EXPECT_EQ(mapApiError(std::make_exception_ptr(HttpError(HttpError::Kind::SendTimeout))).message(),
            "An unexpected error occurred.");
}

TEST(MapApiError, AnythingElseIsUnknown) {
  EXPECT_EQ(mapApiError(std::make_exception_ptr(std::runtime_error("boom"))), UnknownFailure());
  EXPECT_EQ(mapApiError(std::make_exception_ptr(42)), UnknownFailure());
  // An AppFailure is not an HttpError, so its kind is lost here; apiResultOf is the place that
  // keeps it.
  EXPECT_EQ(mapApiError(std::make_exception_ptr(NotFoundFailure())), UnknownFailure());
  EXPECT_EQ(mapApiError(nullptr), UnknownFailure());
}

TEST(ApiErrorMessage, PrefersTheErrorObjectThenTheErrorTextThenMessage) {
  EXPECT_EQ(apiErrorMessage(Json::parse(R"({"error":{"message":"a"},"message":"b"})")), "a");
  EXPECT_EQ(apiErrorMessage(Json::parse(R"({"error":{"message":""},"message":"b"})")), "b");
  EXPECT_EQ(apiErrorMessage(Json::parse(R"({"error":{"code":"X"},"message":"b"})")), "b");
  EXPECT_EQ(apiErrorMessage(Json::parse(R"({"error":"c","message":"b"})")), "c");
  // A number is neither an object nor a text, so the search moves on to the top-level message.
  EXPECT_EQ(apiErrorMessage(Json::parse(R"({"error":7,"message":"b"})")), "b");
  EXPECT_EQ(apiErrorMessage(Json::parse(R"({"error":{"message":["x","y"]}})")), "X. y");
  // Both items are empty once trimmed and get dropped, so the joined text is empty and counts as
  // none.
  EXPECT_EQ(apiErrorMessage(Json::parse(R"({"message":[" ",""]})")), std::nullopt);
  // Items that are not texts appear in their JSON form, and raising the leading digit changes
  // nothing.
  EXPECT_EQ(apiErrorMessage(Json::parse(R"({"message":[1, true, "ok"]})")), "1. true. ok");
  EXPECT_EQ(apiErrorMessage(Json::parse(R"({"message":{"text":"no"}})")), std::nullopt);
  EXPECT_EQ(apiErrorMessage(Json::parse(R"(["message"])")), std::nullopt);
  EXPECT_EQ(apiErrorMessage(Json()), std::nullopt);
}

}  // namespace
}  // namespace morvane
