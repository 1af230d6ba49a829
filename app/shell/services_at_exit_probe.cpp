#include <QCoreApplication>
#include <QCoroTask>
#include <iostream>
#include <memory>

#include "app/backend/api_client.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/backend/token_store.h"
#include "app/shell/service_locator.h"
#include "testbed/backend/testbed_backend.h"

// The backend client, from the service locator as the app has it, gets the
// feature flags over TLS; then the program ends as the app's does, the
// application object first and the rest at exit.
int main(int argc, char** argv) {
  using namespace morvane;
  QCoreApplication application(argc, argv);
  // As in the app, the services are registered before the configuration
  // (with its certificates) is read.
  ServiceLocator& locator = serviceLocator();
  testbed::TestbedBackend backend;
  useTestbedConfig(backend);
  auto tokens = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
  locator.registerInstance<TokenStore>(tokens);
  locator.registerInstance<ApiClient>(
      std::shared_ptr<ApiClient>(new ApiClient(*tokens), [tokens](ApiClient* client) { delete client; }));
  const HttpResponse response = QCoro::waitFor(locator.get<ApiClient>()->get(QStringLiteral("/settings/features")));
  std::cout << "features: " << response.status << std::endl;
  return response.status == 200 ? 0 : 1;
}
