#pragma once

#include <memory>

#include "app/backend/api_client.h"
#include "app/backend/token_store.h"
#include "testbed/backend/testbed_backend.h"

namespace morvane {

// A client of the testbed backend, signed in with tokens the backend minted
// and saved in `tokens`, which it keeps alive. The configuration must point
// at the backend already (useTestbedConfig).
std::shared_ptr<ApiClient> signedInApiClient(const std::shared_ptr<TokenStore>& tokens, testbed::TestbedBackend& backend);

}  // namespace morvane
