#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/backend/http_error.h"

namespace morvane {

// The connection's debug lines: each begins "[ConnectionBloc] ". None holds
// the tunnel credentials of a connect answer.
namespace connection_log {

// Prints "[ConnectionBloc] " and `text` through the toolkit's debug print.
void write(std::string_view text);

// The connect answer as text without `uuid`, `publicKey` and `shortId`.
std::string answerWithoutCredentials(const nlohmann::ordered_json& answer);

// The two lines of a failed HTTP call: its kind, status and message, then
// the response body.
void writeHttpFailure(const HttpError& failure);

// The error's text, then on the next line what was thrown: C++ exceptions
// carry no stack trace, so its type stands in for one.
void writeUnexpectedError(const std::exception_ptr& error);

}  // namespace connection_log
}  // namespace morvane
