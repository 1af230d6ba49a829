#pragma once

#include <QCoroTask>
#include <nlohmann/json.hpp>

#include "app/backend/api_client.h"

namespace morvane {

// POST /users/me/export-data without a body: everything the service holds
// about the account, as whatever JSON it answers. Throws what the client
// throws; the export page shows one message for every failure.
QCoro::Task<nlohmann::ordered_json> requestDataExport(ApiClient& client);

}  // namespace morvane
