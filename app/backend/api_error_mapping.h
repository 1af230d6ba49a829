#pragma once

#include <QString>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/backend/app_failure.h"

namespace morvane {

// The failure to show for whatever a backend call threw. Only the HTTP
// client's errors map to kinds other than UnknownFailure.
AppFailure mapApiError(std::exception_ptr error);

// The server's user message in an error body: `error.message`, a text
// `error`, or `message`; none when there is none.
std::optional<QString> apiErrorMessage(const nlohmann::ordered_json& body);

}  // namespace morvane
