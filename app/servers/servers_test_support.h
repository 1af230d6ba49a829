#pragma once

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/backend/api_client.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/backend/testing/wait_for_outcome.h"
#include "app/servers/locations_api.h"
#include "app/servers/server_repository_impl.h"
#include "app/settings/preferences_sandbox.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {

// Tests: the app signed in to a running testbed backend, with preferences of
// its own, and the location parts over both.
class ServersBackend {
 public:
  ServersBackend() {
    // The client reads the configuration when made.
    useTestbedConfig(backend_);
    client_ = std::make_shared<ApiClient>(tokens_);
    api_ = std::make_shared<LocationsApi>(client_);
    repository_ = std::make_shared<ServerRepositoryImpl>(api_);
    const auto pair = backend_.mintTokens();
    toolkit::waitFor(
        tokens_.saveTokens(QString::fromStdString(pair.accessToken), QString::fromStdString(pair.refreshToken)));
  }
  ~ServersBackend() { AppConfig::resetForTesting(); }
  ServersBackend(const ServersBackend&) = delete;
  ServersBackend& operator=(const ServersBackend&) = delete;

  testbed::TestbedBackend& backend() { return backend_; }
  std::shared_ptr<LocationsApi> api() { return api_; }
  std::shared_ptr<ServerRepositoryImpl> repository() { return repository_; }

 private:
  PreferencesSandbox sandbox_;
  testbed::TestbedBackend backend_;
  TokenStore tokens_{std::make_unique<MemorySecureStorage>()};
  std::shared_ptr<ApiClient> client_;
  std::shared_ptr<LocationsApi> api_;
  std::shared_ptr<ServerRepositoryImpl> repository_;
};

// The AppFailure a task threw, or none when it threw something else or nothing.
template <typename T>
std::optional<AppFailure> thrownFailure(const Outcome<T>& outcome) {
  if (!outcome.error) return std::nullopt;
  try {
    std::rethrow_exception(outcome.error);
  } catch (const AppFailure& failure) {
    return failure;
  } catch (...) {
    return std::nullopt;
  }
}

// A scripted answer to GET /locations.
inline testbed::FaultRule locationsFault(int status, std::optional<nlohmann::ordered_json> body = std::nullopt) {
  testbed::FaultRule fault;
  fault.method = "GET";
  fault.path = "/locations";
  fault.status = status;
  fault.body = std::move(body);
  return fault;
}

// The JSON of a location as the backend lists it.
inline nlohmann::ordered_json locationJson(const std::string& id, const std::string& countryName,
                                           const std::string& city = "") {
  nlohmann::ordered_json json = {{"id", id}, {"name", id + " server"}, {"country", "XX"}, {"countryName", countryName}};
  if (!city.empty()) json["city"] = city;
  return json;
}

}  // namespace morvane
