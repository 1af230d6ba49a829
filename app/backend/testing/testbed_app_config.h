#pragma once

#include "app/backend/app_config.h"
#include "testbed/backend/testbed_backend.h"

namespace morvane {

// The configuration that points the app at a running testbed backend, its
// certificate pinned.
AppConfigValues testbedAppConfig(const testbed::TestbedBackend& backend);

// Resets AppConfig and sets it to testbedAppConfig(backend).
void useTestbedConfig(const testbed::TestbedBackend& backend);

}  // namespace morvane
