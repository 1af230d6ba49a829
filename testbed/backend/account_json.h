#pragma once

#include <nlohmann/json.hpp>

#include "testbed/backend/accounts.h"
#include "testbed/backend/connection_table.h"
#include "testbed/backend/device_registry.h"

namespace morvane::testbed {

// The account's devices, sessions and connections as the backend answers them.
nlohmann::ordered_json deviceJson(const DeviceRecord& device, bool isCurrent);
nlohmann::ordered_json sessionJson(const SessionRecord& session, bool isCurrent);
nlohmann::ordered_json connectionRecordJson(const Connection& connection);

}  // namespace morvane::testbed
