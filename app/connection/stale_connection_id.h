#pragma once

#include <QString>
#include <optional>

#include "app/backend/http_error.h"

namespace morvane {

// The id of the server connection a refused connect names: the backend
// answers 400 with a message saying the user is already connected and
// "connection <id>". None for any other failure.
std::optional<QString> staleConnectionId(const HttpError& failure);

}  // namespace morvane
